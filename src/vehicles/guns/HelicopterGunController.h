#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <string_view>
#include <vector>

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
class IHelicopterGunMount;
class VehicleController;
class VehicleStatus;

// The helicopter's guns: a minigun on "Fire" and rockets on "Fire2" leaving the launch points in turn, both
// shot where the camera aims but never backwards; the helicopter panel's reload indicator shows the launcher's
// reload. They fire only while the helicopter flies. Taken from the pool by the helicopter on Drive and given
// back when it is left; the launch point in turn survives that.
class HelicopterGunController : public engine::Component {
public:
    static constexpr std::string_view MinigunShootStateName = "Fire";
    static constexpr std::string_view LauncherShootStateName = "Fire2";
    // Limits of the shot's yaw and pitch off the helicopter's forward axis, in degrees.
    static constexpr float MinigunXMaxAngle = 45.0f;
    static constexpr float MinigunYMaxAngle = 70.0f;
    static constexpr float LauncherXMaxAngle = 10.0f;
    static constexpr float LauncherYMaxAngle = 70.0f;

    engine::Ref<Weapons::RangedWeapon> MinigunPrefab;
    engine::Ref<Weapons::RangeWeaponProjectile> LauncherPrefab;

    // `helicopter` implements IHelicopterGunMount; without a weapon template or launch points one line names
    // the template and the gun stays silent.
    void Init(DrivableVehicle& helicopter, Character::HitEntity* driver);
    void DeInit();

    // The shot direction `aimed` kept within yaw `xMaxAngle` and pitch `yMaxAngle` of the frame's forward
    // axis and never behind it.
    static engine::Vector3 LimitShotDirection(const engine::Transform& frame, const engine::Vector3& aimed,
                                              float xMaxAngle, float yMaxAngle);

    int CurrentLauncherPointIndex() const { return currentLauncherPointIndex; }
    Weapons::RangedWeapon* Minigun() const { return minigunInstance.Get(); }
    Weapons::RangeWeaponProjectile* Launcher() const { return launcherInstance.Get(); }

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<HelicopterGunController>& d);

private:
    bool Flying() const;
    void UpdateIndicator();
    void Fire(Weapons::RangedWeapon& weapon, float xMaxAngle, float yMaxAngle);
    void MinigunAttack(Weapons::Weapon* weapon);
    void LauncherAttack(Weapons::Weapon* weapon);
    void RechargeStarted(Weapons::Weapon* weapon);

    std::vector<engine::Ref<engine::GameObject>> launcherPoints;
    int currentLauncherPointIndex = 0;
    engine::Ref<Weapons::RangedWeapon> minigunInstance;
    engine::Ref<Weapons::RangeWeaponProjectile> launcherInstance;
    engine::Ref<DrivableVehicle> currentHelicopter;
    engine::Ref<VehicleController> helicopterController;
    engine::Ref<VehicleStatus> vehStatus;
    engine::Ref<engine::ui::Image> shootIndicator;
    engine::Ref<engine::AudioSource> audioSource;
};

} // namespace Game::Vehicle
