/*
 * Borrows pooled weapons for the vehicle guns, gives them back, and holds the shot effects and the
 * damage hook they share. A controller takes a weapon with TakeWeapon, sets its own hooks on it
 * afterwards and passes it to ReturnWeapon when it lets go. No state is kept here; the pool and
 * the managers are reached through their instances.
 */
#include "src/vehicles/guns/GunWeapons.h"

#include "src/audio/PointSoundManager.h"
#include "src/character/HitEntity.h"
#include "src/core/PoolManager.h"
#include "src/weapons/RangeWeaponProjectile.h"
#include "src/weapons/WeaponManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Game::Vehicle::Guns {

template <typename W>
W* TakeWeapon(engine::GameObject& prefab, engine::Transform& parent, Character::HitEntity* owner)
{
    // The template is checked before the pool is touched, so a wrong one takes nothing out.
    if (!prefab.GetComponent<W>())
        return nullptr;
    W* weapon = GlobalComponent::PoolManager::Instance().GetFromPool<W>(prefab);
    weapon->transform().SetParent(&parent, false);
    weapon->transform().SetLocalPosition(engine::Vector3::Zero());
    weapon->transform().SetLocalRotation(engine::Quaternion::Identity());
    weapon->Init();
    weapon->SetWeaponOwner(owner);
    return weapon;
}

// The template's body is in this source file, so a weapon type needs its instantiation here;
// asking for another type would fail at link time.
template Weapons::RangedWeapon* TakeWeapon(engine::GameObject&, engine::Transform&, Character::HitEntity*);
template Weapons::RangeWeaponProjectile* TakeWeapon(engine::GameObject&, engine::Transform&, Character::HitEntity*);

void ReturnWeapon(Weapons::Weapon* weapon)
{
    if (!weapon)
        return;
    // The weapon's pool may also serve the hero, who sets his own hooks.
    weapon->PerformAttackEvent.Clear();
    // Only these two hooks are cleared here. A controller that also set RechargeStartedEvent
    // clears it itself before the call.
    weapon->InflictDamageEvent.Clear();
    weapon->DeInit();
    GlobalComponent::PoolManager::Instance().ReturnToPool(weapon);
}

void PlayShotAtPoint(const Weapons::RangedWeapon& weapon)
{
    if (weapon.SoundAttack)
        if (Audio::PointSoundManager* sounds = Audio::PointSoundManager::Instance())
            sounds->PlayCustomClipAtPoint(weapon.transform().Position(), weapon.SoundAttack, nullptr);
    if (Weapons::WeaponManager* weapons = Weapons::WeaponManager::Instance())
        weapons->StartShootSFX(weapon.transform(), weapon.ShotSfx);
}

void InflictDamage(Weapons::Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                   engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction)
{
    if (weapon && victim)
        victim->OnHit(Character::DamageType::Bullet, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void ReportSilent(const engine::GameObject& gun, std::string_view missing)
{
    engine::Log::Error("{}: {}; the gun stays silent", gun.Name(), missing);
}

} // namespace Game::Vehicle::Guns
