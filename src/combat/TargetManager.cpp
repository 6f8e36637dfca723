/*
 * Finds what the crosshair points at and what a shot hits. A repeating SlowUpdate picks the
 * auto-aim target, UpdateCrosshair turns it into a screen position, and Update eases the aim
 * towards that position, moving the crosshair image with it while auto-aim is on. Shots start from
 * the image's position, so they follow the eased crosshair, and they end in CastWithRay, which
 * sorts the hit by entity, life and faction. The casts share one result object, so a caller must
 * read it before the next cast.
 */
#include "src/combat/TargetManager.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/combat/IWeaponInHand.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/BaseProfile.h"
#include "src/npc/FactionsManager.h"
#include "src/vehicles/VehicleStatus.h"

namespace Game::Combat {

namespace {
constexpr float FallbackFarClipPlane = 1000.0f;
} // namespace

// Turns the offset from the target's own axes into world axes, so it leans with the target: (0,
// 1.5, 0) is 1.5 along its up, even when it lies on its side. The target's scale plays no part.
engine::Vector3 TargetManager::TargetLocalOffset() const
{
    const engine::Transform* target = AutoAimTarget.Get();
    if (!target)
        return engine::Vector3::Zero();
    return target->Right() * autoAimOffset.x + target->Up() * autoAimOffset.y + target->Forward() * autoAimOffset.z;
}

float TargetManager::FarClipPlane() const
{
    const Character::MultiCamera* camera = Camera.Get();
    return camera ? camera->farClipPlane() : FallbackFarClipPlane;
}

engine::Vector3 TargetManager::CrosshairStartPosition() const
{
    if (const engine::ui::RectTransform* start = CrosshairStart.Get()) {
        // The layout is brought up to date first, else the position read could be that of an
        // earlier layout.
        start->UpdateLayout();
        return start->transform().Position();
    }
    // Without a start rectangle the aim is the middle of the screen: 1920 by 1080 gives (960, 540,
    // 0).
    return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f, 0.0f};
}

engine::Vector3 TargetManager::CurrCrosshairPosition() const
{
    if (const engine::ui::Image* image = CrosshairImage.Get())
        return image->transform().Position();
    return CrosshairStartPosition();
}

// Goes through the resting point, not the image's current position, so that the search for a
// target does not chase a crosshair that the target itself has moved.
engine::Ray TargetManager::GetCameraScreenPointToRay() const
{
    const Character::MultiCamera* camera = Camera.Get();
    return camera ? camera->ScreenPointToRay(CrosshairStartPosition()) : engine::Ray();
}

// Prefers the lens, then the rig, then the given ray, so there is a direction even without a
// camera.
engine::Vector3 TargetManager::CameraForward(const engine::Ray& fallback) const
{
    const Character::MultiCamera* camera = Camera.Get();
    if (!camera)
        return fallback.direction;
    const engine::Camera* lens = camera->MainCamera();
    return lens ? lens->transform().Forward() : camera->transform().Forward();
}

// On false the ray is left untouched, so the caller must check the result before using it.
bool TargetManager::RopeAimRay(engine::Ray& ray) const
{
    const Character::MultiCamera* camera = Camera.Get();
    if (!camera)
        return false;
    ray = camera->ScreenPointToRay(ropeAimPosition);
    return true;
}

// Works in two steps: a ray through the crosshair finds the aim point, then a second ray goes from
// the weapon or body towards it. What stands between the shooter and the aim point therefore stops
// the shot, even if the camera sees past it.
const CastResult& TargetManager::ShootFromCamera(Character::HitEntity* owner, const engine::Vector3& scatterVector,
                                                 engine::Vector3& shotDirVector, float maxShotDistance,
                                                 const IAimedFirearm* customWeapon, bool humanoidShoot)
{
    // The aim ray uses the full view distance whatever the weapon's range; maxShotDistance limits
    // the second ray, and zero or less means no limit but the view distance.
    const float farClip = FarClipPlane();
    if (maxShotDistance <= 0.0f)
        maxShotDistance = farClip;
    // A given weapon wins over the one in the hero's hand. With neither there is no muzzle, and
    // the origin comes from the owner or, failing that, from the aim ray.
    const IAimedFirearm* weapon = customWeapon;
    if (!weapon && player)
        if (const auto* inHand = player->GetComponent<IWeaponInHand>())
            weapon = inHand->FirearmInHand();

    const Character::MultiCamera* camera = Camera.Get();
    const engine::Ray aimRay = camera ? camera->ScreenPointToRay(CurrCrosshairPosition()) : engine::Ray();
    engine::RaycastHit hit;
    const engine::Vector3 aimPoint = engine::Physics::Raycast(aimRay, hit, farClip, ShootingLayerMask)
                                         ? hit.point
                                         : aimRay.origin + aimRay.direction * farClip;

    const engine::Transform* muzzle = weapon ? weapon->AimMuzzle() : nullptr;
    engine::Vector3 origin = aimRay.origin;
    if (muzzle && humanoidShoot && owner) {
        const engine::Transform& body = owner->transform();
        const engine::Vector3 local = body.InverseTransformPoint(muzzle->Position());
        // Keeps the muzzle's sideways offset but takes a fixed height and no depth: a muzzle at
        // local (0.3, 1.1, 0.8) with a hold height of 1.4 shoots from (0.3, 1.4, 0). The hand's
        // animation thus does not raise or lower the shot, and what stands between body and muzzle
        // can still be hit.
        origin = body.TransformPoint({local.x, HumanoidWeaponHoldPosition.y, 0.0f});
    } else if (muzzle) {
        origin = muzzle->Position();
    } else if (owner) {
        // The hold position is added along world axes here; it does not turn with the owner.
        origin = owner->transform().Position() + HumanoidWeaponHoldPosition;
    }

    engine::Vector3 direction = (aimPoint - origin).Normalized();
    // A muzzle facing away from the aim point shoots along the view, not along the crosshair's ray.
    if (muzzle && !weapon->AimIgnoresMuzzleDirection() && engine::Vector3::Dot(direction, muzzle->Forward()) < 0.0f)
        direction = CameraForward(aimRay);
    // Scatter is added to a unit vector, so its length sets the angle at any range: 0.1 across the
    // direction turns the shot by about 5.7 degrees. Coming after the muzzle check, it spreads
    // both kinds of direction.
    direction = (direction + scatterVector).Normalized();
    shotDirVector = direction;
    return CastWithRay(owner, engine::Ray(origin, direction), maxShotDistance);
}

// Shoots from the muzzle's real position, as humanoidShoot is false, and returns the hit by value,
// apart from the shared result.
Character::CrosshairShot TargetManager::GunShotFromCamera(Character::HitEntity* owner, const engine::Vector3& scatter,
                                                         float maxDistance, const IAimedFirearm* firearm)
{
    engine::Vector3 direction;
    const CastResult& cast = ShootFromCamera(owner, scatter, direction, maxDistance, firearm, false);
    return {cast.HitPosition, cast.HitEntity.Get(), direction};
}

const CastResult& TargetManager::ShootAt(Character::HitEntity& owner, const engine::Vector3& direction, float maxShootDistance)
{
    return ShootFromAt(&owner, owner.transform().Position() + HumanoidWeaponHoldPosition, direction, maxShootDistance);
}

const CastResult& TargetManager::ShootFromAt(Character::HitEntity* owner, const engine::Vector3& fromPos,
                                             const engine::Vector3& direction, float maxShootDistance)
{
    return CastWithRay(owner, engine::Ray(fromPos, direction), maxShootDistance);
}

const CastResult& TargetManager::CastWithRay(Character::HitEntity* owner, const engine::Ray& ray, float maxDistance)
{
    if (maxDistance <= 0.0f)
        maxDistance = FarClipPlane();
    // The shared result is first filled in as a miss that ends at full range, so the early return
    // below leaves nothing of the previous cast.
    CastResult& result = castResult;
    result.TargetObject = nullptr;
    result.HitEntity = nullptr;
    result.TargetType = TargetType::None;
    result.HitVector = ray.direction;
    result.RayLength = maxDistance;
    result.HitPosition = ray.origin + ray.direction * maxDistance;

    // The hero's body stands on a layer of its own that the shooting mask leaves out, so that his own aim, cast
    // from the camera behind him, passes through him; everyone else's shots hit him.
    int mask = ShootingLayerMask;
    if (const Character::CharacterController::Player* hero = player.Get(); hero && owner != hero)
        mask |= 1 << hero->gameObject().Layer();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, maxDistance, mask))
        return result;
    engine::GameObject& target = hit.collider->gameObject();
    result.TargetObject = &target;
    result.TargetType = TargetType::Default;
    result.HitPosition = hit.point;
    result.RayLength = engine::Vector3::Distance(ray.origin, hit.point);

    Character::HitEntity* entity = target.GetComponent<Character::HitEntity>();
    // A shot that meets its own shooter stops there, but names no entity to harm.
    if (entity && entity == owner)
        return result;
    // A dead entity is still named, though the type stays Default.
    result.HitEntity = entity;
    if (!entity || entity->IsDead())
        return result;
    const Faction ownerFaction = owner ? owner->Faction : Faction::NoneFaction;
    // Any relation but Friendly makes an enemy, neutral ones included; a shot without an owner is
    // judged as NoneFaction.
    if (FactionsManager::Instance().GetRelations(ownerFaction, entity->Faction) == Relations::Friendly)
        return result;
    result.TargetType = TargetType::Enemy;

    // A second short ray goes on from the point of impact and looks for characters alone. An
    // occupant found replaces the vehicle as the entity hit, while TargetObject and RayLength go
    // on describing the vehicle.
    if (dynamic_cast<const Vehicle::VehicleStatus*>(entity)) {
        engine::RaycastHit behind;
        // The layer number is negative when the name is unknown; it must not be used as a shift,
        // so the mask becomes zero and the second ray is skipped.
        const int characters = chatacterLayerNumber >= 0 ? 1 << chatacterLayerNumber : 0;
        if (characters && engine::Physics::Raycast(hit.point, ray.direction, behind, VehiclePierceRange, characters))
            if (Character::HitEntity* occupant = behind.collider->gameObject().GetComponent<Character::HitEntity>()) {
                result.HitEntity = occupant;
                result.HitPosition = behind.point;
            }
    }
    return result;
}

void TargetManager::LoadAutoAim() { UseAutoAim = BaseProfile::ResolveValue(AutoAimKey, true); }

void TargetManager::SaveAutoAim() const { BaseProfile::StoreValue(UseAutoAim, AutoAimKey); }

void TargetManager::ChangeAutoAim()
{
    UseAutoAim = !UseAutoAim;
    // Once auto-aim is off, Update no longer moves the image, so it is put back here or it would
    // stay where the last target was.
    if (engine::ui::Image* image = CrosshairImage.Get())
        image->transform().SetPosition(CrosshairStartPosition());
    SaveAutoAim();
}

void TargetManager::SlowUpdate()
{
    // Dropped before the checks, so that each early return leaves no old target behind.
    AutoAimTarget = nullptr;
    if (!Enabled())
        return;
    const Character::MultiCamera* camera = Camera.Get();
    if (!camera)
        return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GetCameraScreenPointToRay(), hit, FarClipPlane(), AimingLayerMask))
        return;
    const Character::HitEntity* entity = hit.transform()->gameObject().GetComponent<Character::HitEntity>();
    // Any living entity will do, as faction is not asked; the offset is stored with the target
    // because TargetLocalOffset reads the two together.
    if (entity && !entity->IsDead()) {
        AutoAimTarget = &entity->transform();
        autoAimOffset = entity->NPCShootVectorOffset();
    }
}

// Sets the goal, crosshairImagePosition, and leaves the image's movement to Update. While hidden
// it returns early, so the goal keeps its last value.
void TargetManager::UpdateCrosshair()
{
    engine::ui::Image* image = CrosshairImage.Get();
    if (!image)
        return;
    if (HideCrosshair) {
        if (image->Enabled())
            image->SetEnabled(false);
        return;
    }
    if (!image->Enabled())
        image->SetEnabled(true);
    if (const engine::Transform* target = AutoAimTarget.Get()) {
        const Character::MultiCamera* camera = Camera.Get();
        crosshairImagePosition = MoveCrosshair && camera
                                     ? camera->WorldToScreenPoint(target->Position() + TargetLocalOffset())
                                     : CrosshairStartPosition();
        image->SetColor(ColorCrosshair && UseAutoAim ? engine::Color::Red() : CrosshairColor);
    } else {
        crosshairImagePosition = CrosshairStartPosition();
        image->SetColor(CrosshairColor);
    }
}

// Hands over a function, not an instance: this runs during static initialisation, before a manager
// has been created.
const bool targetingInstalled =
    Character::ITargeting::Install([]() -> Character::ITargeting* { return TargetManager::Instance(); });

// Shooting sends the crosshair back to its start and its plain colour, even with a target. With
// auto-aim off both flags keep their last values.
void TargetManager::FollowAutoAimTarget(bool shooting)
{
    if (!UseAutoAim)
        return;
    MoveCrosshair = !shooting && AutoAimTarget;
    ColorCrosshair = MoveCrosshair;
}

void TargetManager::Awake()
{
    instance = this;
    SetCurrent(this);
    chatacterLayerNumber = engine::Layers::NameToLayer("Character");
}

void TargetManager::Start()
{
    player = Character::PlayerInteractionsManager::Player();
    // A camera already set is kept; the manager's rig only fills the gap.
    if (!Camera)
        if (const Character::CameraManager* manager = Character::CameraManager::Instance())
            Camera = manager->RigCamera.Get();
    if (!CrosshairImage)
        engine::Log::Warning("Crosshair Image is not set!");
    // The rope aims from the screen point of the aim even where no crosshair is drawn.
    crosshairImagePosition = CrosshairStartPosition();
    // Starts at the goal, so the first frames do not glide in from elsewhere.
    ropeAimPosition = crosshairImagePosition;
    // Auto-aim needs both the image and its start point. Without them the target search is never
    // scheduled here and the saved setting is not loaded.
    if (CrosshairImage && CrosshairStart) {
        InvokeRepeating("SlowUpdate", 0.0f, aimingUpdateRate);
        LoadAutoAim();
    } else {
        UseAutoAim = false;
    }
}

void TargetManager::Update()
{
    // Covers a share of the remaining way each frame: at speed 5 and a frame of 0.02 seconds, 10
    // of 100 pixels. It runs with auto-aim off too, because RopeAimRay reads this position.
    ropeAimPosition = engine::Vector3::Lerp(ropeAimPosition, crosshairImagePosition,
                                            autoAimPositioningSpeed * engine::Time::DeltaTime());
    if (UseAutoAim)
        if (engine::ui::Image* image = CrosshairImage.Get())
            image->transform().SetPosition(ropeAimPosition);
    // Comes after the easing, so a new goal takes effect in the next frame.
    UpdateCrosshair();
}

void TargetManager::Declare(engine::Declaration<TargetManager>& d)
{
    // The operation's name must match the string that Start passes to InvokeRepeating.
    d.Field("AimingLayerMask", &TargetManager::AimingLayerMask)
        .Field("ShootingLayerMask", &TargetManager::ShootingLayerMask)
        .Field("weaponsWithoutAim", &TargetManager::weaponsWithoutAim)
        .Field("HideCrosshair", &TargetManager::HideCrosshair)
        .Field("CrosshairImage", &TargetManager::CrosshairImage)
        .Field("CrosshairColor", &TargetManager::CrosshairColor)
        .Field("CrosshairStart", &TargetManager::CrosshairStart)
        .Field("autoAimPositioningSpeed", &TargetManager::autoAimPositioningSpeed)
        .Field("aimingUpdateRate", &TargetManager::aimingUpdateRate)
        .Field("UseAutoAim", &TargetManager::UseAutoAim)
        .Field("MoveCrosshair", &TargetManager::MoveCrosshair)
        .Field("ColorCrosshair", &TargetManager::ColorCrosshair)
        .Field("AutoAimTarget", &TargetManager::AutoAimTarget)
        .Field("Camera", &TargetManager::Camera)
        .Field("HumanoidWeaponHoldPosition", &TargetManager::HumanoidWeaponHoldPosition)
        .Operation("SlowUpdate", &TargetManager::SlowUpdate);
}

} // namespace Game::Combat

ENGINE_REGISTER_TYPE(Game::Combat::TargetManager);
