#pragma once

#include "src/vehicles/guns/TurretGun.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string_view>

namespace engine {
class AudioSource;
namespace ui {
class Image;
}
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {
class RangeWeaponProjectile;
class Weapon;
} // namespace Game::Weapons

namespace Game::Vehicle {

class DrivableVehicle;
class VehicleController;

// The player's tank gun: the turret follows the camera's aim line, the barrel the aimed point within its pitch
// limits, and "Fire" shoots the launcher at the barrel's mouth with recoil on the turret; the tank panel's
// reload indicator shows the launcher's reload. Taken from the pool by the tank on Drive, parented to it, and
// given back when the tank is left (the pool's before-return event calls DeInit). It works only while the
// tank's engine runs.
class TankGunController : public engine::Component {
public:
    static constexpr std::string_view ShootStateName = "Fire";
    // Degrees per second the turret turns toward the aim.
    static constexpr float TowerTurnRate = 100.0f;
    // Metres along the camera's ray of the point the turret turns to.
    static constexpr float TowerAimDistance = 50.0f;

    engine::Ref<engine::GameObject> LauncherPrefab;
    // The own object's when not set.
    engine::Ref<engine::AudioSource> GunAudioSource;
    int FirekickForce = 500;
    int MainGunSlerpSpeed = 5;
    float MaximumAngularVelocity = 1.0f;
    // Degrees to each side.
    int MaximumRotaitonLimit = 160;
    // Barrel pitch limits in degrees below and above the level.
    float MinElevationLimit = 10.0f;
    float MaxElevationLimit = 25.0f;
    bool UseLimitsForRotation = true;

    // `tank` implements ITankGunMount; without a launcher template or a turret on a hinge joint one line
    // names the template and the gun stays silent.
    void Init(DrivableVehicle& tank, Character::HitEntity* driver);
    void DeInit();

    // The launcher in use; none before Init, after DeInit and for a silent gun.
    Weapons::RangeWeaponProjectile* Launcher() const { return turret.Launcher(); }
    const TurretGun& Turret() const { return turret; }

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    static void Declare(engine::Declaration<TankGunController>& d);

private:
    bool Armed() const;
    void TurnTower(const engine::Vector3& aimPoint, float deltaTime);
    void UpdateIndicator();
    void WeaponAttackEvent(Weapons::Weapon* weapon);
    void RechargeStarted(Weapons::Weapon* weapon);

    // The turret, barrel and mouth copied from the tank at Init, with the launcher hung there.
    TurretGun turret;
    engine::Ref<engine::ui::Image> shootIndicator;
    engine::Ref<VehicleController> currTankController;
};

} // namespace Game::Vehicle
