/*
 * Holds what weapons share: finding the owner, timing attacks, playing sounds and filling in unset
 * numbers. Awake settles distance, damage and delay from the declared fields; Init then ties the
 * weapon to whoever carries it. IsOnCooldown compares the clock with lastAttackTime, which this
 * base only reads, leaving derived weapons to set it when they attack.
 */
#include "src/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "src/audio/PointSoundManager.h"
#include "src/camera/CameraManager.h"
#include "src/camera/MultiCamera.h"
#include "src/character/HitEntity.h"
#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"
#include "src/core/WeaponNameList.h"
#include "src/npc/DamageRecievers.h"

namespace Game::Weapons {

namespace {
constexpr float FallbackFarClipPlane = 1000.0f;
}

Character::HitEntity* Weapon::WeaponOwner() const { return weaponOwner.Get(); }

void Weapon::SetWeaponOwner(Character::HitEntity* owner) { weaponOwner = owner; }

// With a delay of 0.5 and an attack at 10.0, the weapon is held at 10.4 and free again at exactly
// 10.5. As lastAttackTime starts at 0, an unused weapon is also held while the clock reads less
// than AttackDelay.
bool Weapon::IsOnCooldown() const { return engine::Time::Now() - lastAttackTime < AttackDelay; }

void Weapon::Init()
{
    Character::HitEntity* owner = gameObject().GetComponentInParent<Character::HitEntity>(true);
    // A body part is itself a HitEntity, so the search can stop at one; the owner must be the
    // entity it reroutes to. With no entity found, the cast yields null and the owner is cleared.
    if (const auto* part = dynamic_cast<const NPC::BodyPartDamageReciever*>(owner))
        owner = part->RerouteEntity.Get();
    weaponOwner = owner;
}

void Weapon::PlaySound(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip)
{
    if (audioSource && clip)
        audioSource->PlayOneShot(clip);
}

void Weapon::PlayHitSound(const engine::Vector3& hitPosition) const
{
    if (!SoundHit)
        return;
    if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
        sounds->PlaySoundAtPoint(hitPosition, SoundHit, 1.0f);
}

float Weapon::CameraFarClipPlane()
{
    if (const Character::CameraManager* manager = Character::CameraManager::Instance())
        if (const Character::MultiCamera* rig = manager->RigCamera.Get())
            return rig->farClipPlane();
    if (const engine::Camera* main = engine::Camera::Main())
        return main->FarClipPlane();
    return FallbackFarClipPlane;
}

void Weapon::Awake()
{
    // The camera is read once here, so a later change of its far plane does not alter the reach.
    // Overrides of Awake need to call this one to get the defaults.
    if (AttackDistance <= 0.0f)
        AttackDistance = Archetype == WeaponArchetype::Melee ? 1.0f : CameraFarClipPlane();
    if (Damage <= 0.0f)
        Damage = 1.0f;
    // A delay of 0 or below would make IsOnCooldown false at all times, removing the pause between
    // attacks.
    if (AttackDelay <= 0.0f) {
        engine::Log::Warning("Weapon '{}' has no attack delay; it attacks once a second", gameObject().Name());
        AttackDelay = 1.0f;
    }
}

void Weapon::Declare(engine::Declaration<Weapon>& d)
{
    d.Field("DebugLog", &Weapon::DebugLog)
        .Field("Archetype", &Weapon::Archetype)
        .Field("Type", &Weapon::Type)
        .Field("AmmoType", &Weapon::AmmoType)
        .Field("WeaponNameInList", &Weapon::WeaponNameInList)
        .Field("Name", &Weapon::Name)
        .Field("AttackDistance", &Weapon::AttackDistance)
        .Field("Damage", &Weapon::Damage)
        .Field("WeaponDamageType", &Weapon::WeaponDamageType)
        .Field("DefenceIgnorence", &Weapon::DefenceIgnorence)
        .Field("AttackDelay", &Weapon::AttackDelay)
        .Field("SoundAttack", &Weapon::SoundAttack)
        .Field("SoundHit", &Weapon::SoundHit)
        .Field("image", &Weapon::image)
        .Field("Unique", &Weapon::Unique)
        .Field("WeaponObjects", &Weapon::WeaponObjects)
        .Field("AimOffset", &Weapon::AimOffset);
}

ENGINE_REGISTER_TYPE(Game::Weapons::Weapon);

namespace {
const ProgressReset::Registration weaponKeysReset{ProgressResetStep::WeaponKeys, &BaseProfile::ClearMemberKeys<WeaponNameList>};
} // namespace

} // namespace Game::Weapons
