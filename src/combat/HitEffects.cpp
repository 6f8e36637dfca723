#include "src/combat/HitEffects.h"

#include "engine/core/Transform.h"

namespace Game::Combat {

void CountedHitEffect::Emit(const engine::Vector3& pos)
{
    transform().SetPosition(pos);
    for (const engine::Ref<engine::ParticleSystem>& particles : m_Particles)
        if (engine::ParticleSystem* system = particles.Get())
            system->Emit(countEmit);
}

void CountedHitEffect::Declare(engine::Declaration<CountedHitEffect>& d)
{
    d.Inherit<BaseHitEffect>().Field("m_Particles", &CountedHitEffect::m_Particles).Field("countEmit", &CountedHitEffect::countEmit);
}

ENGINE_REGISTER_TYPE(Game::Combat::BloodHitEffect);
ENGINE_REGISTER_TYPE(Game::Combat::SparksHitEffect);

} // namespace Game::Combat
