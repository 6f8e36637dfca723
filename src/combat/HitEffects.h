#pragma once

#include "src/combat/SceneEmitter.h"

namespace Game::Combat {

// A hit effect: moved to the point of a hit, where its particle systems emit.
class BaseHitEffect : public SceneEmitter {
public:
    virtual void Emit(const engine::Vector3& pos) = 0;

    static void Declare(engine::Declaration<BaseHitEffect>& d) { d.Inherit<SceneEmitter>(); }
};

// A hit effect whose systems each emit `countEmit` particles per hit.
class CountedHitEffect : public BaseHitEffect {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
    int countEmit = 1;

    void Emit(const engine::Vector3& pos) override;

    static void Declare(engine::Declaration<CountedHitEffect>& d);
};

// Blood where a body is hit.
class BloodHitEffect final : public RegisteredEffect<BloodHitEffect, CountedHitEffect> {
public:
    static void Declare(engine::Declaration<BloodHitEffect>& d) { d.Inherit<CountedHitEffect>(); }
};

// Sparks where metal or stone is hit.
class SparksHitEffect final : public RegisteredEffect<SparksHitEffect, CountedHitEffect> {
public:
    static void Declare(engine::Declaration<SparksHitEffect>& d) { d.Inherit<CountedHitEffect>(); }
};

} // namespace Game::Combat
