#pragma once

#include "src/camera/effects/CameraEffect.h"
#include "src/camera/effects/Type.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game::Character::CameraEffects {

// The registry of camera effects: makes them on demand on its own object and advances the playing ones after
// the camera mode has placed the camera for the frame.
class EffectManager : public engine::Component {
public:
    // The registry, or none before one was created.
    static EffectManager* Instance() { return instance.Get(); }

    void Register(CameraEffect* cameraEffect);
    void Delete(CameraEffect* cameraEffect);

    // The registry object's effect of class T: the existing one unchanged, or a new one, registered and
    // initialised.
    template <typename T>
    T* Create()
    {
        if (T* existing = GetComponent<T>())
            return existing;
        T* created = gameObject().AddComponent<T>();
        if (created) {
            Register(created);
            created->Init();
        }
        return created;
    }
    // None for a value outside the enumeration.
    CameraEffect* Create(CameraEffects::Type effectType);

    void StopAll();
    // Advances every playing effect; the camera manager calls it once per frame.
    void PostUpdate();

    const std::vector<engine::Ref<CameraEffect>>& Effects() const { return effects; }

    void Awake() override;

private:
    static inline engine::Ref<EffectManager> instance;
    std::vector<engine::Ref<CameraEffect>> effects;
};

} // namespace Game::Character::CameraEffects
