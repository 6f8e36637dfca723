/*
 * Lets an AI-driven tank aim and fire at the hero. The autopilot's start event mounts a turret on
 * the tank in the name of its crew, and its stop event releases it. In between, each physics step
 * checks that the driver is still at work and that the police are hostile, then turns the tower,
 * raises the barrel and fires once the target is within angle and range. isInit guards all use of
 * the turret's parts, which are there only between Mount and Release.
 */
#include "src/vehicles/guns/AutoPilotGunController.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/RelationManager.h"
#include "src/vehicles/Autopilot.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/guns/GunMounts.h"
#include "src/weapons/RangeWeaponProjectile.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Vehicle {

void AutoPilotGunController::Awake()
{
    // The gun starts with the autopilot's chase and stops with it.
    if (m_AutoPilot) {
        m_AutoPilot->m_OnInit.Add({this, &AutoPilotGunController::Setup});
        m_AutoPilot->m_DeInit.Add({this, &AutoPilotGunController::DeInit});
    }
}

void AutoPilotGunController::Setup()
{
    if (!m_AutoPilot)
        return;
    DrivableVehicle* tank = m_AutoPilot->Vehicle();
    engine::Rigidbody* root = m_AutoPilot->Root();
    // The tank must offer a gun mount and have a body; otherwise isInit stays false and
    // FixedUpdate idles.
    if (!tank || !dynamic_cast<ITankGunMount*>(tank) || !root)
        return;
    const auto* crew = root->gameObject().GetComponentInChildren<NPC::DummyDriver>();
    if (crew && crew->DriverStatus)
        Init(*tank, crew->DriverStatus.Get());
}

void AutoPilotGunController::Init(DrivableVehicle& tank, Character::HitEntity* driver)
{
    // The tests run left to right, so a gun already mounted is not mounted twice. The launcher
    // below may be used only because Mount succeeded.
    if (isInit || !turret.Mount(gameObject(), tank, LauncherPrefab.Get(), driver, TurretSettings(*this)))
        return;
    turret.Launcher()->PerformAttackEvent.Set({this, &AutoPilotGunController::WeaponAttackEvent});
    isInit = true;
}

void AutoPilotGunController::DeInit()
{
    if (!isInit)
        return;
    isInit = false;
    turret.Release(TurretSettings(*this));
}

bool AutoPilotGunController::PlayerWanted() const
{
    // Strictly below zero: a neutral relation of 0 holds fire, as does a missing relation manager.
    return m_RelationManager && m_RelationManager->GetPlayerRelations(Faction::Police).RelationValue < 0.0f;
}

std::optional<engine::Vector3> AutoPilotGunController::TargetPosition() const
{
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (!interactions)
        return std::nullopt;
    // While he drives, the vehicle's body is the target; a vehicle without one falls through to
    // the hero himself.
    if (interactions->inVehicle && interactions->LastDrivableVehicle)
        if (const engine::Rigidbody* body = interactions->LastDrivableVehicle->MainRigidbody())
            return body->transform().Position();
    const Character::CharacterController::Player* player = Character::PlayerInteractionsManager::Player();
    // No target while he lies as a ragdoll, so the gun rests until he is up again.
    if (!player || player->CurrentRagdoll())
        return std::nullopt;
    return player->transform().Position();
}

void AutoPilotGunController::FixedUpdate()
{
    if (!isInit || !m_AutoPilot || m_AutoPilot->DriverExit || m_AutoPilot->DriverWasKilled || !PlayerWanted())
        return;
    if (const std::optional<engine::Vector3> target = TargetPosition()) {
        AimAt(*target, engine::Time::DeltaTime());
        Shoot(*target);
    }
}

void AutoPilotGunController::AimAt(const engine::Vector3& target, float deltaTime)
{
    const engine::Vector3 local = turret.Tower()->transform().InverseTransformPoint(target);
    const float length = local.Magnitude();
    // The share of the direction that points sideways, from -1 to 1. A target at local (3, 0, 4)
    // has length 5 and gives 0.6 of RotationTorque to the right; one straight ahead gives 0. The
    // length test avoids dividing by zero.
    inputSteer = length > 0.0f ? local.x / length : 0.0f;
    turret.TowerBody()->AddRelativeTorque(engine::Vector3::Up() * (static_cast<float>(RotationTorque) * inputSteer),
                                          engine::ForceMode::Force);
    turret.AimBarrel(target, deltaTime, TurretSettings(*this));
}

void AutoPilotGunController::Shoot(const engine::Vector3& target)
{
    Weapons::RangeWeaponProjectile& launcher = *turret.Launcher();
    const engine::Vector3 toTarget = target - launcher.transform().Position();
    // The angle is taken from this object's forward, while the shot leaves along the launcher's.
    // Distances are compared squared to spare a root: a range of 50 tests against 2500.
    if (engine::Vector3::Angle(toTarget, transform().Forward()) < FireAngle &&
        toTarget.SqrMagnitude() < FireDistance * FireDistance)
        launcher.Attack(launcher.WeaponOwner(), launcher.transform().Forward());
}

// Tied to the launcher's attack event rather than to Shoot, so the turret reacts when the weapon
// reports an attack, not at each request.
void AutoPilotGunController::WeaponAttackEvent(Weapons::Weapon*) { turret.Shot(TurretSettings(*this)); }

void AutoPilotGunController::Declare(engine::Declaration<AutoPilotGunController>& d)
{
    // The turret settings come from a shared helper; only the fields particular to the autopilot's
    // gun are listed after it.
    DeclareTurretFields(d);
    d.Field("RotationTorque", &AutoPilotGunController::RotationTorque)
        .Field("m_AutoPilot", &AutoPilotGunController::m_AutoPilot)
        .Field("m_RelationManager", &AutoPilotGunController::m_RelationManager);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::AutoPilotGunController);
