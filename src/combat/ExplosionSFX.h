#pragma once

#include "engine/audio/AudioClip.h"
#include "src/combat/SceneEmitter.h"

#include <memory>

namespace Game::Combat {

// The explosion effect with its sound: a copy of the explosion's template from the pool, given back
// PrefabDestructTime seconds later, or, without a template, its own emitters.
class ExplosionSFX final : public RegisteredEffect<ExplosionSFX> {
public:
    float PrefabDestructTime = 3.0f;
    engine::Ref<engine::GameObject> ExplosionPrefab; // the template last asked for

    void Emit(const engine::Vector3& pos, engine::GameObject* prefub) { Emit(pos, prefub, nullptr, 1.0f); }
    // With a custom sound that clip plays at `customVolume`, otherwise a sound of the explosion kind.
    void Emit(const engine::Vector3& pos, engine::GameObject* prefub, std::shared_ptr<engine::AudioClip> customSound,
              float customVolume);

    static void Declare(engine::Declaration<ExplosionSFX>& d);
};

} // namespace Game::Combat
