#pragma once

#include "src/vehicles/VehicleController.h"

#include "engine/core/Routine.h"

#include <memory>

namespace engine {
class AudioClip;
}

namespace Game::Vehicle {

class DrivableHelicopter;

// Flies a helicopter. Boarding takes as long as the cabin's animation, after which the controls answer and
// the camera follows: the blades wind up, and from the flying speed on gravity is off and "Vertical_Heli"
// climbs and sinks (braking hard first when it reverses the climb, always sinking above the ceiling);
// "Vertical" and "Horizontal" tilt it and push it along, both easing back when let go; and it yaws towards
// where the camera looks. Left on the ground it settles; left in the air it tips over and falls.
class HelicopterController : public VehicleController {
public:
    static constexpr const char* XAccelerationAxisName = "Vertical";
    static constexpr const char* ZAccelerationAxisName = "Horizontal";
    static constexpr const char* VerticalMovementAxisName = "Vertical_Heli";
    static constexpr float GroundCheckRayDistance = 1.0f;
    // The ground ray starts this far above the body.
    static constexpr float GroundCheckRayLift = 0.2f;
    // The pilot's jump from a helicopter in the air, after which it tips over.
    static constexpr float JumpOutFromHelicopterAnimationLenght = 2.7f;
    static constexpr float EnterInAnimationLength = 5.0f;
    static constexpr float EvacuationForce = 2.0f;
    static constexpr float MaximumHelicopterY = 300.0f;
    // Angular drag of a helicopter left to fall.
    static constexpr float FallingAngularDrag = 0.05f;
    // How far ahead of the camera the point lies that it yaws towards.
    static constexpr float LookPointDistance = 100.0f;
    static constexpr float DefaultMaxBladesRotateSpeed = 20.0f;

    int GroundLayerMask = ~0;
    // Degrees per step per unit of input, and the limit.
    float TiltAngleSpeed = 1.0f;
    float MaxTiltAngle = 30.0f;
    // Change of the climbing acceleration per step per unit of input, and the limit.
    float VerticalMovementVelocity = 0.2f;
    float MaxVerticalVelocity = 20.0f;
    // How many times faster the climb eases off when the input opposes it.
    int VerticalMovementBrakeForce = 6;
    float SideMovementForce = 0.5f;
    float MaximumSideForce = 25.0f;
    float TorqueForce = 200000.0f;
    float MaxBladesRotateSpeed = DefaultMaxBladesRotateSpeed;
    float AvaibleToFlyBladesRotateSpeed = 10.0f;
    float RigidbodyAngularDrag = 2.0f;
    std::shared_ptr<engine::AudioClip> OpenCabineSound;

    Vehicle::VehicleType GetVehicleType() const override { return Vehicle::VehicleType::Copter; }
    void Init(DrivableVehicle& vehicle) override;
    void DeInit(DeInitCallback callbackAfterDeInit) override;
    void StopVehicle(bool inMoment) override;
    void Drowning() override;

    bool IsGrounded() const { return isGrounded; }
    bool AvaibleToFly() const { return avaibleToFly; }
    float VerticalForce() const { return verticalForce; }
    bool Boarding() const { return static_cast<bool>(boarding); }

    void FixedUpdate() override;

    static void Declare(engine::Declaration<HelicopterController>& d);

protected:
    // The camera follows only once boarded.
    bool CameraFollowsAtOnce() const override { return false; }

private:
    engine::Routine Board();
    engine::Routine LeaveAfter(float seconds, DeInitCallback callbackAfterDeInit);
    void OpenCabine(bool isGettingIn);
    void WindUpBlades(float deltaTime);
    void CheckGround();
    void VerticalMovement(float deltaTime);
    void Tilt(float deltaTime);
    void YawToCamera();
    void LimitBladesSpeed();
    void ClearTilt();

    bool isGrounded = true;
    bool avaibleToFly = false;
    engine::Ref<DrivableHelicopter> currentHelicopter;
    engine::Ref<engine::Transform> cameraTransform;
    float verticalMovementInput = 0.0f;
    float xAccelerationInput = 0.0f;
    float zAccelerationInput = 0.0f;
    float verticalForce = 0.0f;
    float xTiltAngle = 0.0f;
    float zTiltAngle = 0.0f;
    float zForce = 0.0f;
    float xForce = 0.0f;
    engine::RoutineHandle boarding;
};

} // namespace Game::Vehicle
