#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "src/camera/modes/AutoAim.h"
#include "src/character/ITargeting.h"
#include "src/core/WeaponNameList.h"

#include <string_view>

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace Game::Character {
class HitEntity;
class MultiCamera;
namespace CharacterController {
class Player;
}
} // namespace Game::Character

namespace Game::Combat {

class IAimedFirearm;

enum class TargetType { Enemy = 0, Default = 1, UseObject = 2, None = 3 };

// The outcome of one shot. The targeting service owns one and overwrites it with every shot, so a caller
// reads it before the next shot is resolved.
struct CastResult {
    engine::Ref<engine::GameObject> TargetObject;
    // The hit point; without a hit, the end of the ray.
    engine::Vector3 HitPosition;
    Combat::TargetType TargetType = TargetType::None;
    // The damageable hit, also when it is dead or friendly.
    engine::Ref<Character::HitEntity> HitEntity;
    engine::Vector3 HitVector;
    // To the hit point; without a hit, the distance the ray was cast.
    float RayLength = 0.0f;
};

// The scene's aiming service: the crosshair, the auto-aim target found a few times a second, and the one
// resolution of every ranged shot into a CastResult (the owner is never its own target; a living
// non-friendly damageable is an Enemy; shots through a hostile vehicle reach the character just behind).
class TargetManager : public engine::Component, public Character::Modes::IAutoAim, public Character::ITargeting {
public:
    static constexpr float VehiclePierceRange = 4.0f;
    static constexpr std::string_view AutoAimKey = "AutoAim";

    // The registered instance; none before the scene registers it.
    static TargetManager* Instance() { return instance.Get(); }

    int AimingLayerMask = ~0;
    int ShootingLayerMask = ~0;
    // Kept for the configuration; nothing reads it.
    WeaponNameList weaponsWithoutAim = WeaponNameList::None;
    // Set while a melee blow plays: the crosshair is hidden.
    bool HideCrosshair = false;
    engine::Ref<engine::ui::Image> CrosshairImage;
    engine::Color CrosshairColor = engine::Color::White();
    // The crosshair's rest position: the screen point of the aim.
    engine::Ref<engine::ui::RectTransform> CrosshairStart;
    float autoAimPositioningSpeed = 1.0f;
    float aimingUpdateRate = 0.5f;
    // Auto-aim switched on by the player.
    bool UseAutoAim = false;
    // Written by the hero's step while auto-aim is on.
    bool MoveCrosshair = true;
    bool ColorCrosshair = true;
    // The current auto-aim target, if any.
    engine::Ref<engine::Transform> AutoAimTarget;
    engine::Ref<Character::MultiCamera> Camera;
    // Where humanoids hold their guns above their feet: the height of shot origins.
    engine::Vector3 HumanoidWeaponHoldPosition{0.0f, 1.0f, 0.0f};
    // The target's aim offset, applied along the target's own axes.
    engine::Vector3 autoAimOffset;

    // Zero without a target; else autoAimOffset along the target's right, up and forward.
    engine::Vector3 TargetLocalOffset() const;
    bool AutoAimOn() const override { return UseAutoAim; }
    const engine::Transform* AutoAimedAt() const override { return AutoAimTarget.Get(); }
    engine::Vector3 AutoAimOffset() const override { return TargetLocalOffset(); }
    // The crosshair image's screen position.
    engine::Vector3 CurrCrosshairPosition() const;
    const engine::Vector3& RopeAimPosition() const { return ropeAimPosition; }
    // The camera ray through the crosshair's rest position.
    engine::Ray GetCameraScreenPointToRay() const override;
    // The camera ray through the smoothed crosshair, along which the rope is shot; false without a camera.
    bool RopeAimRay(engine::Ray& ray) const override;
    int AimingLayers() const override { return AimingLayerMask; }
    int ShootingLayers() const override { return ShootingLayerMask; }
    void FollowAutoAimTarget(bool shooting) override;
    void SetCrosshairHidden(bool hidden) override { HideCrosshair = hidden; }

    // A shot through the crosshair as drawn, from the weapon's muzzle (beside the body at hold height for a
    // humanoid) towards what the camera sees there, plus the scatter. A distance of 0 or less is the view
    // distance; without a weapon given, the hero's firearm in hand.
    const CastResult& ShootFromCamera(Character::HitEntity* owner, const engine::Vector3& scatterVector,
                                      engine::Vector3& shotDirVector, float maxShotDistance,
                                      const IAimedFirearm* customWeapon, bool humanoidShoot);
    Character::CrosshairShot GunShotFromCamera(Character::HitEntity* owner, const engine::Vector3& scatter, float maxDistance,
                                               const IAimedFirearm* firearm) override;
    // From the owner's hold height (world axes) along `direction`, which need not be unit length.
    const CastResult& ShootAt(Character::HitEntity& owner, const engine::Vector3& direction, float maxShootDistance);
    const CastResult& ShootFromAt(Character::HitEntity* owner, const engine::Vector3& fromPos,
                                  const engine::Vector3& direction, float maxShootDistance);
    const CastResult& CastWithRay(Character::HitEntity* owner, const engine::Ray& ray, float maxDistance);

    void LoadAutoAim();
    void SaveAutoAim() const;
    void ChangeAutoAim();

    // The auto-aim probe: the damageable under the crosshair's rest position, living, whatever its faction.
    void SlowUpdate();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<TargetManager>& d);

private:
    float FarClipPlane() const;
    engine::Vector3 CrosshairStartPosition() const;
    // The view's forward direction; the ray's without a camera.
    engine::Vector3 CameraForward(const engine::Ray& fallback) const;
    void UpdateCrosshair();

    static inline engine::Ref<TargetManager> instance;
    static inline int chatacterLayerNumber = -1;

    CastResult castResult;
    engine::Vector3 crosshairImagePosition;
    engine::Vector3 ropeAimPosition;
    engine::Ref<Character::CharacterController::Player> player;
};

} // namespace Game::Combat
