// The hero's own side of getting into and out of vehicles: body switches, the walk to the door, the jump out
// and the driver's stand-in.
#include "src/character/Player.h"

#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/character/AnimationController.h"
#include "src/character/CharacterSensor.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/physics/DontGoThroughThings.h"
#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/weapons/WeaponController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace Game::Character::CharacterController {

using engine::Quaternion;
using engine::Vector3;
using Vehicle::DrivableVehicle;

namespace {

constexpr float RagdollShare = 0.1f;
constexpr float ThrowVelocityFactor = 1.5f;
constexpr float ThrowUp = 0.2f;

} // namespace

engine::NavigationAgent* Player::Walker()
{
    if (!agent)
        agent = GetComponent<engine::NavigationAgent>();
    return agent.Get();
}

void Player::StopWalkToCar()
{
    MoveToCar = false;
    if (engine::NavigationAgent* walker = Walker())
        walker->SetEnabled(false);
}

Vector3 Player::WalkToCar(const Vector3& stickInput)
{
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    DrivableVehicle* vehicle = interactions ? interactions->LastDrivableVehicle.Get() : nullptr;
    if (!vehicle || !CarToMove) {
        StopWalkToCar();
        return Vector3::Zero();
    }
    MoveToCarTimer += engine::Time::DeltaTime();
    if (std::abs(vehicle->Speed()) > BlocketMoveToCarSpeed) {
        MoveToCarTimer = 0.0f;
    } else if (MoveToCarTimer >= MoveToCarTimeout && interactions->IsAbleToInteractWithVehicle()) {
        StopWalkToCar();
        interactions->InteractionWithVehicle();
        return Vector3::Zero();
    }
    const Vector3 position = transform().Position();
    if (Vector3::Distance(position, vehicle->transform().Position()) > RangeToStop) {
        StopWalkToCar();
        return Vector3::Zero();
    }
    if (stickInput.SqrMagnitude() > 0.0f) {
        StopWalkToCar();
        interactions->RemoveObstacles();
        return Vector3::Zero();
    }
    // The agent plans the way round whatever carves the mesh (the vehicle itself among them); the body
    // follows its next corner. Without one the hero heads straight for the door.
    const Vector3 door = CarToMove->Position();
    Vector3 next = door;
    if (engine::NavigationAgent* walker = Walker()) {
        walker->SetEnabled(true);
        walker->SetDestination(door);
        next = walker->SteeringTarget();
    }
    Vector3 offset;
    if ((door - position).SqrMagnitude() <= DistanceForDoor && interactions->IsAbleToInteractWithVehicle() &&
        !vehicle->IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, true)) {
        StopWalkToCar();
        interactions->InteractionWithVehicle();
        return Vector3::Zero();
    }
    const Vector3 move = SmoothVelocityVector((next - position).Normalized());
    return move.Magnitude() < fakeRunningVector.x ? fakeRunningVector : move;
}

void Player::KeepFromPushing(DrivableVehicle* vehicle)
{
    if (vehicle == walkedTo.Get())
        return;
    engine::Collider* body = MainCollider.Get();
    for (DrivableVehicle* car : {walkedTo.Get(), vehicle})
        if (car && body)
            for (engine::Collider* part : car->gameObject().GetComponentsInChildren<engine::Collider>())
                engine::Physics::IgnoreCollision(*body, *part, car == vehicle);
    walkedTo = vehicle;
}

engine::Collider* Player::BodyCollider()
{
    return MainCollider ? MainCollider.Get() : GetComponent<engine::Collider>();
}

void Player::GetInOutVehicle(bool isInOut, bool force, DrivableVehicle& vehicle, bool crash)
{
    AnimationController* motor = GetComponent<AnimationController>();
    engine::Animator* animator = motor ? motor->MainAnimatorOf() : nullptr;
    if (motor)
        motor->SetEnabled(!isInOut);
    if (engine::Collider* body = BodyCollider())
        body->SetEnabled(!isInOut);
    if (auto* guard = GetComponent<DontGoThroughThings>())
        guard->SetEnabled(!isInOut);
    if (auto* sensor = gameObject().GetComponentInChildren<CharacterSensor>(true))
        sensor->gameObject().SetActive(!isInOut);
    if (!IsTransformer)
        if (engine::Rigidbody* body = MainRigidbody())
            body->SetKinematic(isInOut);
    Weapons::WeaponController* weapons = GetWeaponController();
    if (isInOut) {
        SetEnabled(false);
        if (WaterEffect)
            WaterEffect->Stop();
        if (weapons)
            weapons->HideWeapon();
    } else {
        if (animator)
            animator->SetEnabled(true);
        if ((crash || !vehicle.HasExitAnimation()) && weapons)
            weapons->ShowWeapon();
    }
    bool animated = true;
    Vector3 offset;
    if (isInOut) {
        if (MoveToCarTimer >= MoveToCarTimeout || !vehicle.HasEnterAnimation()) {
            EnterToVehicleInstantly(vehicle);
            animated = false;
        }
        MoveToCarTimer = 0.0f;
    } else if (vehicle.IsDoorBlockedOffset(BlockedLayerMask, transform(), offset, false) || crash ||
               !vehicle.HasExitAnimation()) {
        ForcedOutOfTheVehicle(offset, vehicle);
        animated = false;
    }
    if (animated) {
        vehicle.AnimateGetInOut = true;
        const bool left = vehicle.PointOnTheLeft(transform().Position() + offset);
        if (!isInOut && !IsTransformer)
            transform().SetPosition(vehicle.GetExitPosition(left));
        if (motor)
            motor->GetInOutVehicle(vehicle.GetVehicleType(), isInOut, force, left, false, false);
    }
    vehicle.ResetDriver();
    if (weapons)
        weapons->CheckReloadOnWakeUp();
    PlayerGetInOutVehicleEvent.Invoke(isInOut);
}

void Player::EnterToVehicleInstantly(DrivableVehicle& vehicle)
{
    vehicle.AnimateGetInOut = false;
    AnimationController* motor = GetComponent<AnimationController>();
    engine::Animator* animator = motor ? motor->MainAnimatorOf() : nullptr;
    if (animator)
        animator->SetEnabled(false);
    const auto& doors = vehicle.VehiclePoints.EnterFromPositions;
    if (!IsTransformer && !doors.empty() && doors[0])
        transform().SetPositionAndRotation(doors[0]->Position(), Quaternion::Identity());
    if (vehicle.IsControlsPlayerAnimations() || !motor)
        return;
    motor->SetGetInTrigger(vehicle);
    if (animator)
        animator->SetEnabled(false);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions && interactions->CharacterHips() && interactions->DriverHips())
        interactions->SeatAtOnce(vehicle);
}

void Player::ForcedOutOfTheVehicle(const Vector3& offset, DrivableVehicle& vehicle)
{
    transform().SetParent(nullptr, true);
    AnimationController* motor = GetComponent<AnimationController>();
    if (motor && motor->MainAnimatorOf())
        motor->MainAnimatorOf()->Rebind();
    vehicle.AnimateGetInOut = false;
    SetEnabled(true);
    transform().SetPosition(vehicle.transform().Position() + offset);
    if (motor) {
        motor->ExitAnimStart();
        motor->ExitAnimEnd();
    }
}

void Player::ProceedDriverStatus(DrivableVehicle& vehicle, bool isGettingIn, float delayedActivateTime)
{
    auto& pool = GlobalComponent::PoolManager::Instance();
    if (!isGettingIn) {
        if (initiatedDriverStatusGO)
            pool.ReturnToPool(initiatedDriverStatusGO.Get());
        return;
    }
    if (!DriverStatusPrefab)
        return;
    Vehicle::DriverStatus* status = pool.GetFromPool<Vehicle::DriverStatus>(*DriverStatusPrefab);
    if (!status)
        return;
    initiatedDriverStatusGO = &status->gameObject();
    engine::Ref<DrivableVehicle> owner = &vehicle;
    engine::Ref<Player> self = this;
    pool.AddBeforeReturnEvent(initiatedDriverStatusGO.Get(), engine::Delegate<engine::GameObject&>([owner, self](engine::GameObject& o) {
                                  if (auto* s = o.GetComponent<Vehicle::DriverStatus>(); s && owner)
                                      s->DamageEvent.Remove(engine::Delegate<float, HitEntity*>(owner.Get(), &DrivableVehicle::OnDriverStatusDamageEvent));
                                  if (self)
                                      self->initiatedDriverStatusGO = nullptr;
                              }));
    engine::Transform& t = status->transform();
    t.SetParent(&vehicle.transform(), false);
    if (const Vehicle::VehicleSpecific* kind = vehicle.VehicleSpecificPrefab.Get()) {
        t.SetLocalPosition(kind->PlayerDriverStatusPosition);
        t.SetLocalRotation(Quaternion::Euler(kind->PlayerDriverStatusRotation));
    }
    InitiatedDriverStatus = status;
    status->DamageEvent.Add(engine::Delegate<float, HitEntity*>(&vehicle, &DrivableVehicle::OnDriverStatusDamageEvent));
    status->Init(&gameObject(), vehicle.DriverIsVulnerable());
    vehicle.CurrentDriver = status;
    if (delayedActivateTime > 0.0f) {
        status->gameObject().SetActive(false);
        StartRoutine(DelayedDriverStatusActivator(initiatedDriverStatusGO, delayedActivateTime));
    }
}

engine::Routine Player::DelayedDriverStatusActivator(engine::Ref<engine::GameObject> status, float delay)
{
    co_await engine::WaitForSeconds(delay);
    // Gone back to the pool in the meantime (he got off): it stays there.
    if (status && status == initiatedDriverStatusGO)
        status->SetActive(true);
}

void Player::ApplyOffset(const Vector3& offset)
{
    if (gameObject().ActiveInHierarchy())
        StartRoutine([](Player* self, Vector3 by) -> engine::Routine {
            co_await engine::WaitForEndOfFrame();
            self->transform().SetPosition(self->transform().Position() + by);
        }(this, offset));
}

void Player::JumpOutFromVehicle(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool,
                                bool jumpInAir, bool revertYRotateOnFinish, DrivableVehicle* vehicle)
{
    if (IsTransformer)
        return;
    StartRoutine(JumpOut(canWakeUp, animationTimeLength, isReplaceOnRagdoll, jumpInAir, revertYRotateOnFinish,
                         vehicle));
    if (vehicle)
        vehicle->ResetDriver();
}

engine::Routine Player::JumpOut(bool canWakeUp, float animationTimeLength, bool isReplaceOnRagdoll, bool jumpInAir,
                                bool revertYRotateOnFinish, engine::Ref<DrivableVehicle> vehicle)
{
    AnimationController* motor = GetComponent<AnimationController>();
    if (motor) {
        motor->StopTweak();
        motor->SetEnabled(true);
        motor->ExitAnimStart();
        if (motor->MainAnimatorOf())
            motor->MainAnimatorOf()->SetEnabled(true);
        motor->GetInOutVehicle(vehicle ? vehicle->GetVehicleType() : Vehicle::VehicleType::None, false, false, true,
                               true, jumpInAir);
    }
    co_await engine::WaitForFixedUpdate();
    if (vehicle && vehicle->VehiclePoints.JumpOutPosition && !IsDead())
        transform().SetPosition(vehicle->VehiclePoints.JumpOutPosition->Position());
    if (CameraManager* camera = CameraManager::Instance())
        camera->SetCameraTarget(&transform());
    co_await engine::WaitForSeconds(animationTimeLength * (isReplaceOnRagdoll ? RagdollShare : 1.0f));
    transform().SetParent(nullptr, true);
    if (engine::Collider* collider = BodyCollider())
        collider->SetEnabled(true);
    if (engine::Rigidbody* body = MainRigidbody())
        body->SetKinematic(false);
    SetEnabled(true);
    if (auto* sensor = gameObject().GetComponentInChildren<CharacterSensor>(true))
        sensor->gameObject().SetActive(true);
    if (motor)
        motor->ExitAnimEnd();
    if (isReplaceOnRagdoll) {
        const Vector3 throwVelocity = vehicle && vehicle->MainRigidbody() ? vehicle->MainRigidbody()->Velocity() : Vector3::Zero();
        ReplaceOnRagdoll(canWakeUp, false);
        if (engine::Transform* hips = GetRagdollHips()) {
            if (CameraManager* camera = CameraManager::Instance())
                camera->SetCameraTarget(hips);
            if (auto* hipsBody = hips->gameObject().GetComponent<engine::Rigidbody>())
                hipsBody->AddForce(throwVelocity * ThrowVelocityFactor + Vector3::Up() * ThrowUp,
                                   engine::ForceMode::VelocityChange);
        }
    }
    if (revertYRotateOnFinish) {
        transform().SetRotation(Quaternion::AngleAxis(180.0f, Vector3::Up()) * transform().Rotation());
        if (CameraManager* camera = CameraManager::Instance(); camera && camera->RigCamera)
            camera->RigCamera->transform().SetForward(transform().Forward());
    }
    if (auto* guard = GetComponent<DontGoThroughThings>())
        guard->SetEnabled(true);
    ResetRotation();
}

} // namespace Game::Character::CharacterController
