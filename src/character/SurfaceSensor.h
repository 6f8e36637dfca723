#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "src/character/WaterSensor.h"

#include <array>
#include <vector>

namespace Game::Character {

// A water sensor that also casts a ray down each physics step for the ground and the water surface below.
class SurfaceSensor : public WaterSensor {
public:
    static constexpr int MaxHits = 10;

    bool PSS_DebugLog = false;
    // Ground and water.
    int SurfaceLayerMask = ~0;
    engine::Vector3 TransformPositionOffset;
    float CheckingRayLenght = 3.0f;

    bool AboveGround() const { return currSurfaceStatePack.AboveGround; }
    void SetAboveGround(bool value) { currSurfaceStatePack.AboveGround = value; }
    float CurrGroundSurfaceHeight() const { return groundHeight; }
    // The hits of the last check, in the order the ray returned them.
    const std::vector<engine::RaycastHit>& SurfaceRaycastHits() const { return surfaceRaycastHits; }

    SurfaceSensor();

    void CheckSurface() override;

    static void Declare(engine::Declaration<SurfaceSensor>& d);

protected:
    std::vector<engine::RaycastHit> surfaceRaycastHits;
    std::array<engine::RaycastHit, MaxHits> currentHits;
    float groundHeight = defaultSurfaceHeight;
};

} // namespace Game::Character
