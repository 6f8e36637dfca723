#pragma once

#include "engine/math/Vector3.h"
#include "src/combat/BaseFX.h"
#include "src/combat/RadiusGrowth.h"

#include <vector>

namespace engine {
class ParticleSystem;
class SphereCollider;
} // namespace engine

namespace Game::Combat {

// The visual of an effect area: particle systems scaled with the area's radius, which either follows a
// sphere collider or grows by itself between two limits.
class AreaVFX : public BaseFX, public RadiusGrowth {
public:
    bool DebugLog_AreaVFX = false;
    std::vector<engine::Ref<engine::GameObject>> objects; // their particle systems are scaled
    engine::Vector3 ScaleMultiplier = engine::Vector3::One();
    engine::Ref<engine::SphereCollider> SampleCollider;

    float CurrentRadius() const { return currRadius; }
    void SetAreaRadius(float radius);
    void StopAndClearParticleSystems();

    void Start() override;
    void FixedUpdate() override;
    // Starting and stopping the timed effect also starts and stops the visual.
    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    static void Declare(engine::Declaration<AreaVFX>& d);

private:
    std::vector<engine::ParticleSystem*> particleSystems; // owned by the objects above, which the visual holds
    float defaultRadius = 1.0f;
    float currRadius = 1.0f;
};

} // namespace Game::Combat
