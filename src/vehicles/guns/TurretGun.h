#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace engine {
class HingeJoint;
class Rigidbody;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {
class RangeWeaponProjectile;
}

namespace Game::Vehicle {

class DrivableVehicle;

// The turret, barrel and launcher a tank gun works; the player's and the autopilot's tank guns share it.
class TurretGun {
public:
    // The template values both tank guns carry under the same names.
    struct Settings {
        int FirekickForce = 0;
        int MainGunSlerpSpeed = 0;
        float MaximumAngularVelocity = 0.0f;
        int MaximumRotaitonLimit = 0;
        float MinElevationLimit = 0.0f;
        float MaxElevationLimit = 0.0f;
        bool UseLimitsForRotation = true;
    };

    // Takes the tank's turret points and hangs the launcher at the barrel's mouth in `driver`'s name. False
    // (one line naming `gun`'s template) without a launcher template, turret points, or a hinge joint and
    // rigid body on the turret.
    bool Mount(const engine::GameObject& gun, DrivableVehicle& tank, engine::GameObject* launcherPrefab,
               Character::HitEntity* driver, const Settings& settings);
    // Launcher back to its pool, barrel raised to the upper limit.
    void Release(const Settings& settings);

    // The barrel turns toward `target` by deltaTime × MainGunSlerpSpeed, then is held within its pitch limits.
    void AimBarrel(const engine::Vector3& target, float deltaTime, const Settings& settings) const;
    // Holds the barrel's local pitch within [-max, +min] (negative is up); straight ahead or behind it stays.
    static void LimitElevation(engine::Transform& barrel, float minElevation, float maxElevation);
    // The shot: its sound and muzzle effect, the kick back on the turret, the launcher's reload.
    void Shot(const Settings& settings) const;

    bool Mounted() const { return static_cast<bool>(weapon); }
    engine::GameObject* Tower() const { return tower.Get(); }
    engine::GameObject* MainGun() const { return mainGun.Get(); }
    engine::GameObject* MainGunOut() const { return mainGunOut.Get(); }
    engine::Rigidbody* TowerBody() const { return rigidBody.Get(); }
    Weapons::RangeWeaponProjectile* Launcher() const { return weapon.Get(); }

private:
    void ConfigureJoint(const Settings& settings) const;

    engine::Ref<engine::GameObject> tower;
    engine::Ref<engine::GameObject> mainGun;
    engine::Ref<engine::GameObject> mainGunOut;
    engine::Ref<engine::Rigidbody> rigidBody;
    engine::Ref<Weapons::RangeWeaponProjectile> weapon;
    engine::Ref<engine::HingeJoint> joint;
};

// The template fields of a tank gun, declared alike for both kinds.
template <typename Gun>
void DeclareTurretFields(engine::Declaration<Gun>& d)
{
    d.Field("LauncherPrefab", &Gun::LauncherPrefab)
        .Field("FirekickForce", &Gun::FirekickForce)
        .Field("MainGunSlerpSpeed", &Gun::MainGunSlerpSpeed)
        .Field("MaximumAngularVelocity", &Gun::MaximumAngularVelocity)
        .Field("MaximumRotaitonLimit", &Gun::MaximumRotaitonLimit)
        .Field("MinElevationLimit", &Gun::MinElevationLimit)
        .Field("MaxElevationLimit", &Gun::MaxElevationLimit)
        .Field("UseLimitsForRotation", &Gun::UseLimitsForRotation);
}

template <typename Gun>
TurretGun::Settings TurretSettings(const Gun& gun)
{
    return {gun.FirekickForce,       gun.MainGunSlerpSpeed, gun.MaximumAngularVelocity, gun.MaximumRotaitonLimit,
            gun.MinElevationLimit,   gun.MaxElevationLimit, gun.UseLimitsForRotation};
}

} // namespace Game::Vehicle
