#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/character/DamageType.h"
#include "src/core/WeaponNameList.h"
#include "src/core/WeaponTypes.h"
#include "src/progress/WeaponTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {

// Base of every weapon: fists, melee weapons, firearms and launchers. The holder takes it up (Init), asks it
// to attack in a character's name and hears what it did through its events, each of which holds the one
// handler the holder set.
class Weapon : public engine::Component, public IWeaponTemplate {
public:
    using AttackEvent = engine::Slot<Weapon*>;
    using DamageEvent = engine::Slot<Weapon*, Character::HitEntity*, Character::HitEntity*, engine::Vector3,
                                     engine::Vector3, float>;

    bool DebugLog = false;
    WeaponArchetype Archetype = WeaponArchetype::Ranged;
    WeaponTypes Type = WeaponTypes::None;
    Weapons::AmmoTypes AmmoType = Weapons::AmmoTypes::None;
    WeaponNameList WeaponNameInList = WeaponNameList::None;
    std::string Name;
    float AttackDistance = 0.0f;
    float Damage = 0.0f;
    Character::DamageType WeaponDamageType = Character::DamageType::Bullet;
    float DefenceIgnorence = 0.0f;
    float AttackDelay = 0.0f;
    std::shared_ptr<engine::AudioClip> SoundAttack;
    std::shared_ptr<engine::AudioClip> SoundHit;
    std::string image;
    bool Unique = false;
    std::vector<engine::Ref<engine::GameObject>> WeaponObjects;
    engine::Vector2 AimOffset;

    AttackEvent PerformAttackEvent;
    DamageEvent InflictDamageEvent;

    float TemplateDamage() const override { return Damage; }
    float TemplateAttackDelay() const override { return AttackDelay; }
    Weapons::AmmoTypes TemplateAmmoType() const override { return AmmoType; }

    Character::HitEntity* WeaponOwner() const;
    void SetWeaponOwner(Character::HitEntity* owner);

    bool IsOnCooldown() const;
    float LastAttackTime() const { return lastAttackTime; }

    // Taken in hand: the owner is the damageable on the weapon's object or above it.
    virtual void Init();
    // Put away.
    virtual void DeInit() {}
    virtual void Attack(Character::HitEntity* owner) = 0;
    virtual void Attack(Character::HitEntity* owner, const engine::Vector3& direction) = 0;
    virtual void Attack(Character::HitEntity* owner, Character::HitEntity* victim) = 0;

    static void PlaySound(engine::AudioSource* audioSource, const std::shared_ptr<engine::AudioClip>& clip);
    void PlayAttackSound(engine::AudioSource* audioSource) const { PlaySound(audioSource, SoundAttack); }
    void PlayHitSound(const engine::Vector3& hitPosition) const;

    // Start-up defaults: a distance, damage or delay left at 0 or below gets a usable value.
    void Awake() override;

    static void Declare(engine::Declaration<Weapon>& d);

protected:
    // The view distance of the game camera; what a ranged weapon reaches when its template sets no distance.
    static float CameraFarClipPlane();

    float lastAttackTime = 0.0f;

private:
    engine::Ref<Character::HitEntity> weaponOwner;
};

} // namespace Game::Weapons
