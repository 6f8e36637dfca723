#pragma once

#include "src/vehicles/MechController.h"

#include "engine/math/Quaternion.h"

namespace Game::Mech {

// The many-legged machine: clings to the ground below it, levelling out where there is none, and turns its
// upper part (and its guns, along the part's -z) where the camera looks.
class MechSpiderController final : public MechController {
public:
    // Metres below the body that count as its ground.
    static constexpr float RayDistance = 2.0f;
    // The upper part looks at this far along the camera's forward: behind the camera, so its -z looks ahead.
    static constexpr float CameraOffset = -100.0f;
    // Share per second of the way to the ground's slope the body turns.
    static constexpr float ClingRate = 5.0f;

    engine::Ref<engine::Transform> cameraTransform;

    void Init(Vehicle::DrivableVehicle& vehicle) override;
    const engine::Quaternion& TargetRotation() const { return targetRotation; }

    void FixedUpdate() override;
    void Update() override;

    static void Declare(engine::Declaration<MechSpiderController>& d);

private:
    // The body's rotation with its up on the ground's normal below it; upright, same heading, without ground.
    void FindGround();

    engine::Quaternion targetRotation = engine::Quaternion::Identity();
};

} // namespace Game::Mech
