/*
 * Flies a helicopter from the input axes and the camera's direction. Init starts Board, and only
 * after its wait does IsInitialized let FixedUpdate read the axes, wind up the blades, probe the
 * ground and then apply lift, tilt and yaw. The blade speed is kept on the helicopter, so Init can
 * find the blades still turning from an earlier flight. In water Drowning takes the control away
 * from the pilot, and DeInit lets go of the vehicle at once or after the get-out animation.
 */
#include "src/vehicles/HelicopterController.h"

#include "src/audio/SoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/character/WaterSensor.h"
#include "src/input/Controls.h"
#include "src/vehicles/DrivableHelicopter.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace Game::Vehicle {

using engine::Mathf;
using engine::Vector3;

namespace {

// Zero counts as positive, so the result is never 0.
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// The value shown to one decimal is 0.
bool RoundsToZero(float value) { return std::round(value * 10.0f) == 0.0f; }

} // namespace

void HelicopterController::Init(DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    IsInitialized = false;
    // Null for another kind of vehicle, and FixedUpdate then does nothing.
    currentHelicopter = dynamic_cast<DrivableHelicopter*>(&vehicle);
    const Character::CameraManager* camera = Character::CameraManager::Instance();
    cameraTransform = camera ? camera->MainCameraTransform() : nullptr;
    ClearTilt();
    verticalForce = 0.0f;
    if (currentHelicopter) {
        // DeInit may come during boarding, before FixedUpdate gets to its own ground check, and it
        // chooses between landing and tipping over by isGrounded.
        CheckGround();
        avaibleToFly = currentHelicopter->CurrentBladesRotateSpeed() >= AvaibleToFlyBladesRotateSpeed;
    }
    OpenCabine(true);
    boarding = StartRoutine(Board());
}

engine::Routine HelicopterController::Board()
{
    co_await engine::WaitForSeconds(EnterInAnimationLength);
    // The wait is over, so the handle is dropped and DeInit has no boarding left to cancel.
    boarding = {};
    IsInitialized = true;
    if (MainRigidbody)
        MainRigidbody->SetAngularDrag(RigidbodyAngularDrag);
    if (DrivableVehicle* vehicle = GetDrivableVehicle())
        SetCameraFollowTarget(*vehicle);
}

void HelicopterController::OpenCabine(bool isGettingIn)
{
    const auto* model = dynamic_cast<const HelicopterSpecific*>(Specific());
    if (model && model->CabinAnimator) {
        // The bool gives the direction, in or out, for the animation that the trigger starts.
        // Without a model or animator only the sound plays.
        model->CabinAnimator->SetBool(HelicopterSpecific::EnterAnimatorBool, isGettingIn);
        model->CabinAnimator->SetTrigger(HelicopterSpecific::OpenCabineTrigger);
    }
    if (OpenCabineSound)
        Audio::SoundManager::PlaySoundAtPosition(OpenCabineSound, transform().Position(), Audio::SoundType::GameSound);
}

void HelicopterController::FixedUpdate()
{
    const DrivableVehicle* vehicle = GetDrivableVehicle();
    if (!vehicle || !currentHelicopter)
        return;
    // Tested before IsInitialized, so water also takes effect during boarding and after
    // StopVehicle.
    if (vehicle->WaterSensor && vehicle->WaterSensor->InWater())
        Drowning();
    if (!IsInitialized)
        return;
    VehicleController::FixedUpdate();
    xAccelerationInput = GlobalComponent::Controls::GetAxis(XAccelerationAxisName);
    zAccelerationInput = GlobalComponent::Controls::GetAxis(ZAccelerationAxisName);
    verticalMovementInput = GlobalComponent::Controls::GetAxis(VerticalMovementAxisName);
    const float dt = engine::Time::DeltaTime();
    // The order matters: this sets avaibleToFly for the gravity and lift below, and CheckGround
    // sets isGrounded for Tilt.
    WindUpBlades(dt);
    CheckGround();
    // Once the blades are fast enough gravity is off, and verticalForce alone makes the helicopter
    // climb or sink.
    if (MainRigidbody)
        MainRigidbody->SetUseGravity(!avaibleToFly);
    if (avaibleToFly)
        VerticalMovement(dt);
    Tilt(dt);
    YawToCamera();
}

void HelicopterController::WindUpBlades(float deltaTime)
{
    // The speed grows by one per second, so with a threshold of 5 blades starting at 0 can lift
    // after five seconds.
    const float speed = std::min(currentHelicopter->CurrentBladesRotateSpeed() + deltaTime, MaxBladesRotateSpeed);
    currentHelicopter->SetCurrentBladesRotateSpeed(speed);
    avaibleToFly = speed >= AvaibleToFlyBladesRotateSpeed;
}

void HelicopterController::CheckGround()
{
    // The ray starts above the helicopter's position, so it reaches only GroundCheckRayDistance
    // minus GroundCheckRayLift below it.
    const Vector3 origin = currentHelicopter->transform().Position() + Vector3::Up() * GroundCheckRayLift;
    isGrounded = engine::Physics::Raycast(origin, Vector3::Down(), GroundCheckRayDistance, GroundLayerMask);
}

// Input along the present force adds to it; opposite input first brakes it towards zero. The lerp
// only creeps up on zero, so a force that rounds to 0.0 counts as stopped and the input may then
// build the other way. With a force of 3 and input -1 the force shrinks step by step, and once it
// is under 0.05 the input is added and the descent begins.
void HelicopterController::VerticalMovement(float deltaTime)
{
    const float input = verticalMovementInput;
    const bool withTheClimb = Sign(input) == Sign(verticalForce) || RoundsToZero(verticalForce);
    if (input != 0.0f && withTheClimb)
        verticalForce += VerticalMovementVelocity * input;
    if (input == 0.0f)
        verticalForce = Mathf::Lerp(verticalForce, 0.0f, deltaTime);
    else if (!withTheClimb)
        verticalForce = Mathf::Lerp(verticalForce, 0.0f, deltaTime * static_cast<float>(VerticalMovementBrakeForce));
    verticalForce = std::clamp(verticalForce, -MaxVerticalVelocity, MaxVerticalVelocity);
    const engine::Transform& body = currentHelicopter->transform();
    // At the ceiling the pilot's input is overridden with the full downward force until the
    // helicopter is below it again.
    if (body.Position().y >= MaximumHelicopterY)
        verticalForce = -MaxVerticalVelocity;
    if (MainRigidbody)
        MainRigidbody->AddForce(body.Up() * verticalForce, engine::ForceMode::Acceleration);
}

void HelicopterController::Tilt(float deltaTime)
{
    // On the ground the rotation is left to physics, and no lean or push is carried into the next
    // take-off.
    if (isGrounded) {
        ClearTilt();
        return;
    }
    // "Horizontal" to the right leans it right and pushes it right.
    xTiltAngle = std::clamp(xTiltAngle + TiltAngleSpeed * xAccelerationInput, -MaxTiltAngle, MaxTiltAngle);
    zTiltAngle = std::clamp(zTiltAngle - TiltAngleSpeed * zAccelerationInput, -MaxTiltAngle, MaxTiltAngle);
    // Like the angles, the push grows by a fixed amount per physics step, not per second, so a
    // change of the step length changes the handling.
    xForce = std::clamp(xForce + SideMovementForce * zAccelerationInput, -MaximumSideForce, MaximumSideForce);
    zForce = std::clamp(zForce + SideMovementForce * xAccelerationInput, -MaximumSideForce, MaximumSideForce);
    // A released axis eases its angle and its push back together: with a step of 0.02 s an angle
    // of 20 becomes 19.6.
    if (xAccelerationInput == 0.0f) {
        xTiltAngle = Mathf::LerpAngle(xTiltAngle, 0.0f, deltaTime);
        zForce = Mathf::Lerp(zForce, 0.0f, deltaTime);
    }
    if (zAccelerationInput == 0.0f) {
        zTiltAngle = Mathf::LerpAngle(zTiltAngle, 0.0f, deltaTime);
        xForce = Mathf::Lerp(xForce, 0.0f, deltaTime);
    }
    engine::Transform& body = currentHelicopter->transform();
    // The present yaw is kept, because turning belongs to the torque in YawToCamera.
    body.SetLocalRotation(engine::Quaternion::Euler(xTiltAngle, body.LocalEulerAngles().y, zTiltAngle));
    if (MainRigidbody)
        MainRigidbody->AddForce(body.TransformDirection(Vector3(xForce, 0.0f, zForce)), engine::ForceMode::Acceleration);
}

void HelicopterController::YawToCamera()
{
    if (!cameraTransform || !MainRigidbody)
        return;
    const engine::Transform& body = currentHelicopter->transform();
    const Vector3 ahead = cameraTransform->Position() + cameraTransform->Forward() * LookPointDistance;
    const Vector3 local = body.InverseTransformPoint(ahead);
    const float length = local.Magnitude();
    if (length <= 0.0f)
        return;
    // The sideways share of the direction sets the torque: a point at local (3, 0, 4) gives 3 / 5,
    // or 0.6 of TorqueForce, and a point straight ahead gives none.
    MainRigidbody->AddTorque(body.Up() * (TorqueForce * local.x / length));
}

// Blades cut to exactly the threshold still pass the >= test in Init, so the next pilot can lift
// off without a new wind-up.
void HelicopterController::LimitBladesSpeed()
{
    if (currentHelicopter)
        currentHelicopter->SetCurrentBladesRotateSpeed(
            std::min(currentHelicopter->CurrentBladesRotateSpeed(), AvaibleToFlyBladesRotateSpeed));
}

// Leaves verticalForce alone; Init and DeInit reset that themselves.
void HelicopterController::ClearTilt() { xTiltAngle = zTiltAngle = xForce = zForce = 0.0f; }

// Runs on each physics step in water. The blades drop below the take-off speed at once and then
// slow by one per second down to 0, while zero side input levels the body and a vertical input of
// -1 brakes any climb before it builds the descent.
void HelicopterController::Drowning()
{
    DisableEngine();
    IsInitialized = false;
    if (!currentHelicopter)
        return;
    const float dt = engine::Time::DeltaTime();
    const float blades = std::min(currentHelicopter->CurrentBladesRotateSpeed(), AvaibleToFlyBladesRotateSpeed);
    currentHelicopter->SetCurrentBladesRotateSpeed(std::max(0.0f, blades - dt));
    xAccelerationInput = zAccelerationInput = 0.0f;
    Tilt(dt);
    verticalMovementInput = -1.0f;
    VerticalMovement(dt);
}

void HelicopterController::StopVehicle(bool)
{
    // FixedUpdate then stops reading the pilot's input, though it still watches for water.
    IsInitialized = false;
    LimitBladesSpeed();
}

void HelicopterController::DeInit(DeInitCallback callbackAfterDeInit)
{
    // Left while boarding, it must not come to life without a pilot.
    StopRoutine(boarding);
    if (currentHelicopter) {
        if (isGrounded) {
            if (MainRigidbody) {
                MainRigidbody->SetUseGravity(true);
                MainRigidbody->SetAngularDrag(FallingAngularDrag);
            }
            LimitBladesSpeed();
        } else {
            // The helicopter keeps the timer: this controller is back in its pool before it runs out.
            currentHelicopter->TipOverAfter(JumpOutFromHelicopterAnimationLenght);
        }
    }
    IsInitialized = false;
    ClearTilt();
    verticalForce = 0.0f;
    OpenCabine(false);
    const auto* model = dynamic_cast<const HelicopterSpecific*>(Specific());
    const float getOut = model ? model->GetOutAnimationTime : 0.0f;
    // With a get-out time the base DeInit and its callback wait for the animation, and
    // currentHelicopter stays set until then.
    if (getOut > 0.0f) {
        StartRoutine(LeaveAfter(getOut, std::move(callbackAfterDeInit)));
        return;
    }
    currentHelicopter = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// The callback is taken by value, so the routine owns it throughout the wait.
engine::Routine HelicopterController::LeaveAfter(float seconds, DeInitCallback callbackAfterDeInit)
{
    co_await engine::WaitForSeconds(seconds);
    currentHelicopter = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

// Registers the tuning values on top of the base's; running state such as the tilt and the forces
// is left out, as Init clears it.
void HelicopterController::Declare(engine::Declaration<HelicopterController>& d)
{
    d.Inherit<VehicleController>()
        .Field("GroundLayerMask", &HelicopterController::GroundLayerMask)
        .Field("TiltAngleSpeed", &HelicopterController::TiltAngleSpeed)
        .Field("MaxTiltAngle", &HelicopterController::MaxTiltAngle)
        .Field("VerticalMovementVelocity", &HelicopterController::VerticalMovementVelocity)
        .Field("MaxVerticalVelocity", &HelicopterController::MaxVerticalVelocity)
        .Field("VerticalMovementBrakeForce", &HelicopterController::VerticalMovementBrakeForce)
        .Field("SideMovementForce", &HelicopterController::SideMovementForce)
        .Field("MaximumSideForce", &HelicopterController::MaximumSideForce)
        .Field("TorqueForce", &HelicopterController::TorqueForce)
        .Field("MaxBladesRotateSpeed", &HelicopterController::MaxBladesRotateSpeed)
        .Field("AvaibleToFlyBladesRotateSpeed", &HelicopterController::AvaibleToFlyBladesRotateSpeed)
        .Field("RigidbodyAngularDrag", &HelicopterController::RigidbodyAngularDrag)
        .Field("OpenCabineSound", &HelicopterController::OpenCabineSound);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::HelicopterController);
