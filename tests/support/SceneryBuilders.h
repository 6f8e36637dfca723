#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

#include <string>

// A box of scenery (the ground, a wall, an obstacle): a static box collider centred at `centre`, of `size`, on
// `layer`, as the city's blocks are.
inline engine::BoxCollider& SceneryBox(const std::string& name, const engine::Vector3& centre,
                                       const engine::Vector3& size, const std::string& layer = "Default")
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetPosition(centre);
    object->SetLayer(engine::Layers::NameToLayer(layer));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return *box;
}

// A body of water as the city's river is: a trigger box on "Water" of `size` whose top stands at `surface`.
inline engine::GameObject& WaterVolume(const std::string& name, const engine::Vector3& surface,
                                       const engine::Vector3& size)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(engine::Layers::NameToLayer("Water"));
    object->transform().SetPosition(surface);
    auto* volume = object->AddComponent<engine::BoxCollider>();
    volume->SetCenter({0, -size.y / 2, 0});
    volume->SetSize(size);
    volume->SetTrigger(true);
    return *object;
}

// The main camera at `position`, turned by `euler` degrees and tagged "MainCamera" as the game's camera is.
inline engine::Camera& MainCamera(const engine::Vector3& position = {}, const engine::Vector3& euler = {})
{
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return *object->AddComponent<engine::Camera>();
}
