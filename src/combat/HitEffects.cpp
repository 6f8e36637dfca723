/*
 * Connects the hit effects of the scene with the IHitEffects interface: a request by kind goes to
 * the blood or sparks instance, which moves to the point and emits from its particle systems.
 */
#include "src/combat/HitEffects.h"

#include "engine/core/Transform.h"
#include "src/character/IHitEffects.h"

namespace Game::Combat {

namespace {

// The scene's blood and sparks as the damageable things below combat play them.
class SceneHitEffects final : public Character::IHitEffects {
public:
    void EmitHitEffect(Character::HitEffectType kind, const engine::Vector3& pos) override
    {
        // Every kind other than Sparks ends up as blood. The cast gives both branches one common
        // pointer type.
        BaseHitEffect* effect = kind == Character::HitEffectType::Sparks ? static_cast<BaseHitEffect*>(SparksHitEffect::Instance())
                                                                         : BloodHitEffect::Instance();
        if (effect)
            effect->Emit(pos);
    }
};

// Runs during static initialisation; the adapter itself is built on the first request and then
// reused.
const bool hitEffectsInstalled = Character::IHitEffects::Install([]() -> Character::IHitEffects* {
    static SceneHitEffects effects;
    return &effects;
});

} // namespace

void CountedHitEffect::Emit(const engine::Vector3& pos)
{
    // Moved before emitting, so that the particles start at the hit.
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
