/*
 * Runs a two-wheeled vehicle on top of the common vehicle behaviour, adding a held or free roll
 * and a seated NPC rider who can be knocked off. Hard contacts, damage to the rider and a rope's
 * pull all end in the rider's ragdoll and a body released to fall over. Drive sets the mass and
 * inertia again and marks the roll as held; FreeBody undoes both. Pool events tie the bike to its
 * rider, so the handlers set on a seated rider come off when he goes back to the pool.
 */
#include "src/vehicles/DrivableMotorcycle.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/WaterSensor.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/vehicles/BikeTrigger.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/MotorcycleController.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Game::Vehicle {

using engine::Vector3;

namespace {

GlobalComponent::PoolManager* Pool()
{
    return GlobalComponent::PoolManager::InstanceExists() ? &GlobalComponent::PoolManager::Instance() : nullptr;
}

// A dummy without a status counts as alive here.
bool DriverDead(const NPC::DummyDriver& dummy) { return dummy.DriverStatus && dummy.DriverStatus->IsDead(); }

} // namespace

engine::Animator* DrivableMotorcycle::animator() const { return gameObject().GetComponentInChildren<engine::Animator>(); }

// The base Init writes the centre of mass and the inertia tensor, so the body's constraints are
// lifted round that call. The pool event then frees the body each time the bike is about to go
// back, so a reused bike does not start with its last rider's roll state.
void DrivableMotorcycle::Init()
{
    // The centre of mass goes in with the body free to turn, then the constraints are back as they were.
    engine::Rigidbody* body = MainRigidbody();
    const int constraints = body ? body->Constraints() : 0;
    if (body)
        body->SetConstraints(engine::RigidbodyConstraints::None);
    DrivableVehicle::Init();
    if (body)
        body->SetConstraints(constraints);
    if (GlobalComponent::PoolManager* pool = Pool())
        pool->AddBeforeReturnEvent(&gameObject(),
                                   GlobalComponent::PoolManager::PoolEvent(this, &DrivableMotorcycle::OnReturned));
}

void DrivableMotorcycle::OnReturned(engine::GameObject&) { FreeBody(); }

// Clears the roll flag and the constraints, then drops the tensor that ApplyCenterOfMass computed
// in favour of the body's own. Drive has to compute it again for the next rider.
void DrivableMotorcycle::FreeBody()
{
    ConstraintsSetup(false);
    if (engine::Rigidbody* body = MainRigidbody())
        body->ResetInertiaTensor();
}

void DrivableMotorcycle::Drive(Character::HitEntity* driver)
{
    DrivableVehicle::Drive(driver);
    // Needed on each ride, since FreeBody may have reset the inertia tensor after Init set it.
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    ConstraintsSetup(true);
    if (BikeTrigger) {
        BikeTrigger->SetEnabled(true);
        BikeTrigger->Init();
    }
}

void DrivableMotorcycle::GetOut()
{
    DrivableVehicle::GetOut();
    if (BikeTrigger)
        BikeTrigger->SetEnabled(false);
}

// The speed along the first contact's normal decides. The hero's controller hears of it at any
// value, while an NPC rider falls only above SpeedForDrop: a relative velocity of (6, 0, 2) on the
// normal (1, 0, 0) gives 6, above 5, and he falls; exactly 5 leaves him seated.
void DrivableMotorcycle::OnCollisionEnter(const engine::Collision& collision)
{
    DrivableVehicle::OnCollisionEnter(collision);
    if (collision.contacts.empty())
        return;
    const engine::ContactPoint& contact = collision.contacts.front();
    const float relativeSpeed = Vector3::Dot(collision.relativeVelocity, contact.normal);
    if (auto* moto = dynamic_cast<MotorcycleController*>(Controller()))
        moto->DropFromSpeed(relativeSpeed);
    if (relativeSpeed <= SpeedForDrop || !DummyDriver)
        return;
    // If the other object carries a vehicle status, its driver is named as the one who caused the
    // fall; otherwise the fall has no author.
    const VehicleStatus* hit = collision.collider ? collision.collider->gameObject().GetComponent<VehicleStatus>() : nullptr;
    DropDummy(hit ? hit->GetVehicleDriver() : nullptr, contact.normal);
}

void DrivableMotorcycle::DropDummy(Character::HitEntity* disturber, const Vector3& direction)
{
    NPC::DummyDriver* dummy = DummyDriver.Get();
    if (!dummy)
        return;
    dummy->DropRagdoll(disturber, direction, !DriverDead(*dummy), false, 0.0f);
    FreeBody();
}

// Both ways lift the body's constraints; what differs is the flag, which RollHeld hands to whoever
// keeps the bike upright.
void DrivableMotorcycle::ConstraintsSetup(bool isIn)
{
    rollHeld = isIn;
    if (engine::Rigidbody* body = MainRigidbody())
        body->SetConstraints(engine::RigidbodyConstraints::None);
}

// Turns the roll part of the way towards minus half the steer value, leaving pitch and heading
// alone. With steer 30 the goal is -15 degrees; a step of 0.02 s covers 0.02 * 15 = 0.3 of the
// way, so an upright bike leans to -4.5.
void DrivableMotorcycle::SteerStabilization(float steer)
{
    const Vector3 e = transform().EulerAngles();
    const float roll = engine::Mathf::LerpAngle(e.z, steer * SteerRollShare, engine::Time::DeltaTime() * SteerRollRate);
    transform().SetRotation(engine::Quaternion::Euler(e.x, e.y, roll));
}

// Replaces the base stop, which only brakes: the motor torque and the body's velocity go to zero
// too. The base OnEnable calls this, so a bike is at rest whenever it is enabled.
void DrivableMotorcycle::StopVehicle()
{
    for (engine::WheelCollider* wheel : gameObject().GetComponentsInChildren<engine::WheelCollider>()) {
        wheel->SetMotorTorque(0.0f);
        wheel->SetBrakeTorque(StopBrakeTorque);
    }
    if (engine::Rigidbody* body = MainRigidbody())
        body->SetVelocity(Vector3::Zero());
}

// Point 0 is the left side and point 1 the right, the reverse of the base class's order. An absent
// point falls back to the bike's own position.
Vector3 DrivableMotorcycle::GetExitPosition(bool toLeft) const
{
    const auto& points = VehiclePoints.EnterFromPositions;
    const std::size_t i = toLeft ? 0 : 1;
    return i < points.size() && points[i] ? points[i]->Position() : transform().Position();
}

bool DrivableMotorcycle::IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform& driver, Vector3& offset,
                                             bool) const
{
    const engine::Transform& t = transform();
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    const Vector3 origin = t.Position() + t.Up() * (height * 0.5f);
    // The offset is measured from the driver, not from the bike; a point that is not set gives
    // zero, which moves nobody.
    const auto towards = [&](std::size_t i) {
        const auto& points = VehiclePoints.EnterFromPositions;
        return i < points.size() && points[i] ? points[i]->Position() - driver.Position() : Vector3::Zero();
    };
    offset = Vector3::Zero();
    const bool left = engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, blockedLayerMask);
    if (left)
        offset = towards(0);
    if (!engine::Physics::Raycast(origin, t.Right(), ExitRightMinDistance, blockedLayerMask))
        return false;
    if (!left) {
        offset = towards(1);
        return false;
    }
    offset = t.Up() * ExitUpMinDistance;
    return true;
}

// The base stores the rider first, as OnDummyDamaged reads him from DummyDriver. A null driver
// adds no handlers.
void DrivableMotorcycle::SetDummyDriver(NPC::DummyDriver* driver)
{
    DrivableVehicle::SetDummyDriver(driver);
    if (!driver)
        return;
    if (driver->DriverStatus)
        driver->DriverStatus->DamageEvent.Add(
            engine::Delegate<float, Character::HitEntity*>(this, &DrivableMotorcycle::OnDummyDamaged));
    if (GlobalComponent::PoolManager* pool = Pool())
        pool->AddBeforeReturnEvent(driver, GlobalComponent::PoolManager::PoolEvent(this, &DrivableMotorcycle::OnDummyGone));
}

void DrivableMotorcycle::OnDummyDamaged(float damage, Character::HitEntity* owner)
{
    NPC::DummyDriver* dummy = DummyDriver.Get();
    if (!owner || !dummy)
        return;
    // The push points from the attacker to the rider and grows with the damage: 100 points give a
    // length of 100 * 0.003 = 0.3. Damage without an owner has no direction to push in and is
    // ignored above.
    const Vector3 away = -(owner->transform().Position() - dummy->transform().Position()).Normalized();
    DropDummy(owner, away * damage * DamageForDropMultipler);
}

// Works from the object passed in, since the base handler for the same return clears DummyDriver.
// Without the removal, a rider reused elsewhere would still report his damage to this bike.
void DrivableMotorcycle::OnDummyGone(engine::GameObject& dummy)
{
    if (const auto* driver = dummy.GetComponent<NPC::DummyDriver>(); driver && driver->DriverStatus)
        driver->DriverStatus->DamageEvent.Remove(
            engine::Delegate<float, Character::HitEntity*>(this, &DrivableMotorcycle::OnDummyDamaged));
    // With a controller in place the hero is riding, and his roll must stay held.
    if (!Controller())
        FreeBody();
}

// Takes the place of the base answer, so neither speed nor the transformer check counts for a
// bike.
bool DrivableMotorcycle::IsAbleToEnter() const
{
    return !(DeepInWater && WaterSensor && WaterSensor->InWater());
}

// The rider comes off before the rope pulls, with the player named as the cause, so the pull acts
// on a bike whose roll is free.
void DrivableMotorcycle::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    if (DummyDriver) {
        ConstraintsSetup(false);
        DummyDriver->DropRagdoll(Character::PlayerInteractionsManager::Player(), transform().Up(), false, false, 0.0f);
    }
    DrivableVehicle::Drag(raycastHit, source);
}

void DrivableMotorcycle::Declare(engine::Declaration<DrivableMotorcycle>& d)
{
    d.Inherit<DrivableVehicle>()
        .Field("DriverStatPoint", &DrivableMotorcycle::DriverStatPoint)
        .Field("BikeTrigger", &DrivableMotorcycle::BikeTrigger);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableMotorcycle);
