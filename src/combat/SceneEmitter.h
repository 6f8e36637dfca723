#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

namespace Game::Combat {

// Base of the scene-wide emitters that are moved to where something happens: it collects the particle
// systems below it when created, and fires each of them once.
class SceneEmitter : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> emmiters;

    void Awake() override;

    static void Declare(engine::Declaration<SceneEmitter>&) {}

protected:
    // Moves the effect to `pos` and fires every emitter once.
    void EmitAllAt(const engine::Vector3& pos);
    // The same, facing `direction`.
    void EmitAllAt(const engine::Vector3& pos, const engine::Vector3& direction);
    // Shows a copy of `prefab` from the pool at `pos` for `seconds` of game time.
    static void ShowPooledCopy(engine::GameObject& prefab, const engine::Vector3& pos, float seconds);
    // One cycle of the system's own emission from its start; particles already out live on.
    static void EmitOnce(engine::ParticleSystem& emitter);
};

// A scene-wide effect of which the scene holds one: the last created registers as the instance.
template <typename T, typename Base = SceneEmitter>
class RegisteredEffect : public Base {
public:
    static T* Instance() { return instance.Get(); }

    void Awake() override
    {
        instance = static_cast<T*>(this);
        Base::Awake();
    }

private:
    static inline engine::Ref<T> instance;
};

} // namespace Game::Combat
