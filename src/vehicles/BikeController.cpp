/*
 * Drives a bicycle with torque on its rear wheel and steering on its front one, charges the
 * pedalling to the hero's stamina, and throws the rider off in a crash. Update polls the input and
 * Step passes it through ReadInputs, SpendStamina, Lean, Drive and the brakes; they share
 * MotorInput, so an earlier stage can cut the throttle for the later ones. The crashed flag locks
 * throttle and steering, both while the rider mounts and once Drop has begun. Roll is handled
 * apart from this, in FixedUpdate and LateUpdate.
 */
#include "src/vehicles/BikeController.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/CharacterStat.h"
#include "src/input/Controls.h"
#include "src/vehicles/BikeAnimatorController.h"
#include "src/vehicles/DrivableBike.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <string>

namespace Game::Vehicle {

using engine::Vector3;

namespace {

// A bike lying further over than this (its up's height) puts the thrown rider higher still.
constexpr float LyingUp = 0.4f;

} // namespace

void BikeController::Init(DrivableVehicle& vehicle)
{
    VehicleController::Init(vehicle);
    mainDrivableVehicle = &vehicle;
    if (MainRigidbody)
        TwoWheeler::SetUpBody(*MainRigidbody);
    const TwoWheeler::Wheels wheels = TwoWheeler::Choose(vehicle);
    FrontWheelCollider = wheels.front;
    RearWheelCollider = wheels.rear;
    // Has to precede the animator controller's Init, which sets crashed again until the rider
    // sits. A vehicle that is not a DrivableBike skips that call, so its controls are free at
    // once.
    crashed = false;
    rollHeld = true;
    animatorController = GetComponent<BikeAnimatorController>();
    if (const auto* bike = dynamic_cast<const DrivableBike*>(&vehicle); bike && animatorController)
        animatorController->Init(bike->animator());
    maxSpeed = vehicle.MaxSpeed * HeroStat(StatsList::DrivingMaxSpeed);
    IsInitialized = true;
}

void BikeController::Update()
{
    if (!IsInitialized)
        return;
    static const std::string throttle = ThrottleAxeName, steer = SteerAxeName, lean = LeanAxisName, jump = JumpAxisName;
    using GlobalComponent::Controls;
    Step(Controls::GetAxis(throttle), Controls::GetAxis(steer), Controls::GetAxis(lean), Controls::GetButtonDown(jump),
         engine::Time::DeltaTime());
}

void BikeController::Step(float throttle, float steer, float lean, bool jumpPressed, float deltaTime)
{
    ReadInputs(throttle, steer, lean, jumpPressed);
    SpendStamina(deltaTime);
    Lean();
    Drive();
    brakingNow = TwoWheeler::ApplyBrakes(Wheels(), MotorInput, reversing, Brake);
}

void BikeController::ReadInputs(float throttle, float steer, float lean, bool jumpPressed)
{
    leanInput = lean;
    if (jumpPressed)
        Jump();
    if (crashed) {
        MotorInput = 0.0f;
        steerInput = 0.0f;
        reversing = false;
        return;
    }
    MotorInput = throttle;
    steerInput = steer;
    const float forward = MainRigidbody ? MainRigidbody->transform().InverseTransformDirection(MainRigidbody->Velocity()).z : 0.0f;
    // Negative throttle counts as reversing only when the bike already rolls backwards: -1 while
    // moving forward at 3 m/s leaves this false, and Drive then gives no torque.
    reversing = MotorInput < 0.0f && forward < 0.0f;
}

void BikeController::SpendStamina(float deltaTime)
{
    Character::CharacterController::Player* hero = Hero();
    Character::CharacterStat* stamina = hero ? hero->StaminaStat() : nullptr;
    if (!stamina)
        return;
    if (MotorInput > 0.0f)
        stamina->SetAmount(-StaminaPerSecond * deltaTime);
    else
        stamina->DoFixedUpdate();
    // Checked after the cost of this step and of a jump made in it, so the step that reaches the
    // minimum already loses its drive. Negative throttle passes, so an exhausted rider can still
    // reverse.
    if (stamina->Current <= MinStaminaToPedal && MotorInput > 0.0f)
        MotorInput = 0.0f;
}

void BikeController::Lean()
{
    // Needs the forward throttle that SpendStamina left over, so neither a crashed nor an
    // exhausted rider can tip the bike. The torque turns it about its own x axis.
    if (MainRigidbody && std::abs(leanInput) > LeanDeadZone && MotorInput > 0.0f)
        MainRigidbody->AddRelativeTorque(Vector3(leanInput * LeanTorque, 0.0f, 0.0f));
}

void BikeController::Jump()
{
    // Without ground under the rear wheel there is neither a push nor a stamina charge.
    if (!MainRigidbody || !Wheels().RearGrounded())
        return;
    if (Character::CharacterController::Player* hero = Hero())
        if (Character::CharacterStat* stamina = hero->StaminaStat())
            stamina->SetAmount(-StaminaPerJump);
    MainRigidbody->AddForce(Vector3::Up() * jumpForce);
}

void BikeController::Drive()
{
    if (MainRigidbody)
        Speed = TwoWheeler::ForwardSpeedKmh(*MainRigidbody);
    if (FrontWheelCollider)
        FrontWheelCollider->SetSteerAngle(SteerAngle * steerInput);
    if (!RearWheelCollider)
        return;
    float torque = 0.0f;
    // Half throttle forward gives half of EngineTorque; -0.5 in reverse gives -0.5 * EngineTorque
    // * ReverseShare. Above maxSpeed neither branch applies and the torque stays 0.
    if (Speed <= maxSpeed && !reversing)
        torque = EngineTorque * engine::Mathf::Clamp01(MotorInput);
    else if (Speed <= maxSpeed && Speed < ReverseTopSpeed)
        torque = EngineTorque * MotorInput * ReverseShare;
    RearWheelCollider->SetMotorTorque(torque);
}

void BikeController::FixedUpdate()
{
    VehicleController::FixedUpdate();
    if (IsInitialized && rollHeld && MainRigidbody)
        TwoWheeler::HoldRoll(*MainRigidbody);
}

void BikeController::LateUpdate()
{
    // Unlike the hold in FixedUpdate, this does not depend on rollHeld; it levels the bike while a
    // wheel touches the ground and leaves the roll alone in the air.
    if (IsInitialized && MainRigidbody && Wheels().AnyGrounded())
        TwoWheeler::SetRoll(MainRigidbody->transform(), 0.0f);
}

void BikeController::DropFromSpeed(float relativeSpeed)
{
    if (TwoWheeler::ShouldDrop(relativeSpeed, DropSpeed, Wheels().AnyGrounded()))
        DropFrom();
}

void BikeController::DropFrom()
{
    if (gameObject().ActiveInHierarchy())
        StartRoutine(Drop());
}

engine::Routine BikeController::Drop()
{
    crashed = true;
    co_await engine::WaitForSeconds(DropFromTimeOut);
    Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    Character::CharacterController::Player* hero = Hero();
    // The ride may have ended during the wait, so its state is checked again before the hero is
    // moved.
    if (!IsInitialized || !interactions || !hero)
        co_return;
    engine::Transform& rider = hero->transform();
    // Set before the hero is detached, so the offset is measured in his parent's frame.
    rider.SetLocalPosition(Vector3(0.0f, DropFromOffsetRate, 0.0f));
    // An up height below 0.4 is a tilt of more than about 66 degrees. The bike's own up then
    // points largely sideways, so the extra lift is added along the world's up.
    if (MainRigidbody && MainRigidbody->transform().Up().y < LyingUp)
        rider.SetPosition(rider.Position() + Vector3::Up() * DropFromOffsetRate);
    rider.SetParent(nullptr, true);
    interactions->SwitchSkeletons(false, false);
    hero->ResetRotation();
    engine::GameObject* ragdoll = nullptr;
    hero->ReplaceOnRagdoll(true, ragdoll, false);
    // Cleared together with the constraints: otherwise FixedUpdate would go on holding the roll of
    // a bike that is meant to fall.
    rollHeld = false;
    if (MainRigidbody)
        MainRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
    if (ragdoll)
        TwoWheeler::SetRoll(ragdoll->transform(), 0.0f);
    interactions->GetOutFromVehicle(true);
}

void BikeController::DeInit(DeInitCallback callbackAfterDeInit)
{
    if (MainRigidbody) {
        MainRigidbody->SetConstraints(engine::RigidbodyConstraints::None);
        MainRigidbody->SetCenterOfMass(primordialCenterOfMass);
        MainRigidbody->ResetInertiaTensor();
    }
    MotorInput = 0.0f;
    rollHeld = false;
    // Has to come before the two wheel fields are cleared, while the wheels can still be reached
    // through them.
    TwoWheeler::Release(Wheels(), Brake);
    FrontWheelCollider = nullptr;
    RearWheelCollider = nullptr;
    if (animatorController)
        animatorController->DeInit();
    mainDrivableVehicle = nullptr;
    VehicleController::DeInit(std::move(callbackAfterDeInit));
}

void BikeController::Declare(engine::Declaration<BikeController>& d)
{
    d.Inherit<VehicleController>()
        .Field("EngineTorque", &BikeController::EngineTorque)
        .Field("MaxEngineRPM", &BikeController::MaxEngineRPM)
        .Field("MinEngineRPM", &BikeController::MinEngineRPM)
        .Field("SteerAngle", &BikeController::SteerAngle)
        .Field("Brake", &BikeController::Brake);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::BikeController);
