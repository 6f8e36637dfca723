#pragma once

#include "src/vehicles/guns/TurretGun.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <optional>

namespace Game::Character {
class HitEntity;
}

namespace Game::Factions {
class RelationManager;
}

namespace Game::Weapons {
class RangeWeaponProjectile;
class Weapon;
} // namespace Game::Weapons

namespace Game::Vehicle {

class Autopilot;
class DrivableVehicle;

// The gun of a tank its autopilot drives: it turns the turret by torque and the barrel toward the player and
// fires by itself when he is close and in front, while the crew is aboard and alive and the player is wanted
// by the police. It lives with its autopilot: Setup (on the autopilot's start) initialises it once, DeInit
// (on its stop) lets it go.
class AutoPilotGunController : public engine::Component {
public:
    // Degrees off the gun's forward axis and metres within which it fires.
    static constexpr float FireAngle = 35.0f;
    static constexpr float FireDistance = 15.0f;

    engine::Ref<engine::GameObject> LauncherPrefab;
    int FirekickForce = 500;
    int MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.0f;
    int MaximumRotaitonLimit = 160;
    float MinElevationLimit = 10.0f;
    float MaxElevationLimit = 25.0f;
    bool UseLimitsForRotation = true;
    int RotationTorque = 100;
    engine::Ref<Autopilot> m_AutoPilot;
    engine::Ref<Factions::RelationManager> m_RelationManager;

    // Initialises the gun with the autopilot's tank and the driver under its root body; nothing when the
    // vehicle is no tank or no driver is found.
    void Setup();
    // Once; ignored while initialised.
    void Init(DrivableVehicle& tank, Character::HitEntity* driver);
    // Ignored unless initialised.
    void DeInit();

    bool IsInit() const { return isInit; }
    float InputSteer() const { return inputSteer; }
    Weapons::RangeWeaponProjectile* Launcher() const { return turret.Launcher(); }
    const TurretGun& Turret() const { return turret; }

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<AutoPilotGunController>& d);

private:
    // The player's vehicle body, else his own body unless he is a ragdoll.
    std::optional<engine::Vector3> TargetPosition() const;
    bool PlayerWanted() const;
    void AimAt(const engine::Vector3& target, float deltaTime);
    void Shoot(const engine::Vector3& target);
    void WeaponAttackEvent(Weapons::Weapon* weapon);

    float inputSteer = 0.0f;
    bool isInit = false;
    // The turret, barrel and mouth copied from the tank at Init, with the launcher hung there.
    TurretGun turret;
};

} // namespace Game::Vehicle
