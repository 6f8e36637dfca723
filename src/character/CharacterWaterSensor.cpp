/*
 * Watches how deep an NPC's sensor sits below waterHeight and drives drowning and the water effect
 * from it. FixedUpdate checks the surface at every step and then lets slowUpdateProc decide when
 * DrowningCheck is due.
 */
#include "src/character/CharacterWaterSensor.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/character/HitEntity.h"

namespace Game::Character {

namespace {
// Closer to the surface than this the body makes no spray.
constexpr float EffectDepth = 0.2f;
}

// The callback holds this object's address, so the sensor must stay where it was constructed.
CharacterWaterSensor::CharacterWaterSensor() : slowUpdateProc([this] { DrowningCheck(); }, slowUpdateTime) {}

void CharacterWaterSensor::Init(HitEntity* hitEntity)
{
    Init();
    currentHitEntity = hitEntity;
}

void CharacterWaterSensor::Awake()
{
    WaterSensor::Awake();
    if (WaterEffect)
        WaterEffect->Stop();
}

void CharacterWaterSensor::FixedUpdate()
{
    WaterSensor::CheckSurface();
    slowUpdateProc.ProceedOnFixedUpdate();
}

void CharacterWaterSensor::DrowningCheck()
{
    const engine::Vector3 position = transform().Position();
    if (HitEntity* entity = currentHitEntity.Get()) {
        // With the surface at 10 and a depth of 1.6, a sensor at 9 gives 10.6 and is shallow; one
        // at 8 gives 9.6 and drowns.
        if (position.y + DepthForDrowning > waterHeight)
            entity->IsInWater = false;
        else
            entity->Drowning(waterHeight - DepthForDrowning, 1.0f);
    }
    engine::ParticleSystem* effect = WaterEffect.Get();
    if (!effect)
        return;
    if (position.y + EffectDepth > waterHeight) {
        effect->Stop();
        return;
    }
    // An effect already playing is left to run on, not restarted at each check.
    if (!effect->IsPlaying())
        effect->Play();
    effect->transform().SetPosition({position.x, waterHeight, position.z});
}

void CharacterWaterSensor::Declare(engine::Declaration<CharacterWaterSensor>& d)
{
    d.Inherit<WaterSensor>()
        .Field("CWS_DebugLog", &CharacterWaterSensor::CWS_DebugLog)
        .Field("WaterEffect", &CharacterWaterSensor::WaterEffect)
        .Field("DepthForDrowning", &CharacterWaterSensor::DepthForDrowning)
        .Field("DrowningDamageMult", &CharacterWaterSensor::DrowningDamageMult);
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterWaterSensor);

} // namespace Game::Character
