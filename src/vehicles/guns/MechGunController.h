#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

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
class RangedWeapon;
class RangeWeaponProjectile;
class Weapon;
} // namespace Game::Weapons

namespace Game::Vehicle {
class DrivableVehicle;
class VehicleStatus;
} // namespace Game::Vehicle

namespace Game::Mech {

// The walking machine's guns: two lasers on "Fire", each shot where the camera aims when its own direction is
// permitted, and a launcher on "Fire2" that homes when its projectile does; the machine panel's reload
// indicator fills as the launcher reloads. The guns shoot in the name of the machine's current driver. Taken
// from the pool by the machine on Drive and given back when it is left.
class MechGunController : public engine::Component {
public:
    static constexpr std::string_view FirstWeaponShootStateName = "Fire";
    static constexpr std::string_view SecondWeaponShootStateName = "Fire2";
    // A direction whose dot product with the machine's forward axis is above this is never permitted.
    static constexpr float PermittedDotLimit = -0.2f;

    bool LimitedShotDirections = false;
    // Degrees to each side of the machine's backward axis.
    int PermittedAngleForShooting = 25;
    engine::Ref<Weapons::RangedWeapon> RangedWeaponPrefab;
    engine::Ref<Weapons::RangeWeaponProjectile> LauncherPrefab;
    engine::Ref<engine::ui::Image> RechargeIndicator;

    // `mech` implements IMechGunMount; without a weapon template one line names the template and the gun
    // stays silent.
    void Init(Vehicle::DrivableVehicle& mech);
    void DeInit();

    // Always without LimitedShotDirections; else only inside the cone around the machine's backward axis.
    bool DirectionPermittedForShooting(const engine::Vector3& direction) const;

    Weapons::RangedWeapon* Laser(int index) const { return index == 0 ? rangedWeapon1.Get() : rangedWeapon2.Get(); }
    Weapons::RangeWeaponProjectile* Launcher() const { return rangeWeaponProjectile.Get(); }

    void Awake() override;
    void Update() override;

    static void Declare(engine::Declaration<MechGunController>& d);

private:
    Character::HitEntity* Driver() const;
    void FireLauncher();
    void FireLaser(Weapons::RangedWeapon& laser);
    void LaserAttack(Weapons::Weapon* weapon);
    void LauncherAttackEvent(Weapons::Weapon* weapon);

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<Weapons::RangedWeapon> rangedWeapon1;
    engine::Ref<Weapons::RangedWeapon> rangedWeapon2;
    engine::Ref<Weapons::RangeWeaponProjectile> rangeWeaponProjectile;
    engine::Ref<Vehicle::VehicleStatus> vehStatus;
    engine::Ref<Vehicle::DrivableVehicle> currentMech;
};

} // namespace Game::Mech
