#pragma once

#include "engine/core/GameObject.h"

#include <string>

namespace Game::Character {

// The root object of the camera rig, "GameCamera", and the single service components made under it on first
// use (input hub, on-screen controls, transparency, debug drawing, tweens).
class CameraInstance {
public:
    static constexpr const char* RootName = "GameCamera";

    // The stored root while it exists; else the scene object named "GameCamera"; else a new empty one.
    static engine::GameObject& GetCameraRoot();

    // The first T on the root or below it (inactive ones too); else a new object `name` under the root with a
    // new T on it.
    template <typename T>
    static T& CreateInstance(const std::string& name)
    {
        engine::GameObject& root = GetCameraRoot();
        if (T* found = root.GetComponentInChildren<T>(true))
            return *found;
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&root.transform(), false);
        return *object->AddComponent<T>();
    }
};

} // namespace Game::Character
