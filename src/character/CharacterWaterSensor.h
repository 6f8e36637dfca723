#pragma once

#include "src/character/WaterSensor.h"
#include "src/core/SlowUpdateProc.h"

namespace engine {
class ParticleSystem;
}

namespace Game::Character {

class HitEntity;

// An NPC's water sensor: hurts the NPC's body while it is deep under water and shows a water effect at the
// surface above it. Both are checked four times a second.
class CharacterWaterSensor : public WaterSensor {
public:
    static constexpr float slowUpdateTime = 0.25f;

    bool CWS_DebugLog = false;
    engine::Ref<engine::ParticleSystem> WaterEffect;
    // How far below the surface the sensor must be to drown.
    float DepthForDrowning = 1.6f;
    int DrowningDamageMult = 1;

    CharacterWaterSensor();

    using WaterSensor::Init;
    // Set up by the NPC's status with the body it hurts.
    void Init(HitEntity* hitEntity);

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<CharacterWaterSensor>& d);

private:
    void DrowningCheck();

    engine::Ref<HitEntity> currentHitEntity;
    SlowUpdateProc slowUpdateProc;
};

} // namespace Game::Character
