/*
 * Keeps one weapon active in an NPC's hands and turns attack requests into calls on it. Init
 * borrows a weapon case from the pool, the case fills the Weapons list, and one entry becomes
 * currentWeapon; DeInit undoes this in reverse. Switching goes through ChangeWeapon, so the old
 * weapon's events are cleared before the new one's are set. Attack only stores a victim, which
 * InvokedAttack later passes to the weapon; the weapon then reports back through the event
 * handlers, which play sounds and deal the damage.
 */
#include "src/npc/SmartHumanoidWeaponController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/npc/WeaponForSmartHumanoidNPC.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"
#include "src/weapons/WeaponManager.h"

#include <algorithm>

namespace Game::NPC {

using Weapons::WeaponArchetype;

namespace {
// A weapon that is not a RangedWeapon counts as having ammunition, so callers can test a mixed
// list without checking the kind first.
bool HasAmmo(const Weapons::Weapon& weapon)
{
    const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(&weapon);
    return !ranged || ranged->AmmoCount() > 0;
}
} // namespace

// Can end with nothing in hand: when the list is empty, or when it holds several weapons and none
// passes the ammunition test.
void SmartHumanoidWeaponController::Init(BaseNPC& npc)
{
    controllerOwner = npc.StatusNpc.Get();
    const SpecificNPCLinks* links = npc.SpecificNpcLinks.Get();
    WeaponForSmartHumanoidNPC* usingWeapons = links ? links->UsingWeapons.Get() : nullptr;
    if (usingWeapons && GlobalComponent::PoolManager::InstanceExists()) {
        auto* weaponCase = GlobalComponent::PoolManager::Instance().GetFromPool(*usingWeapons);
        weaponCase->transform().SetParent(&transform(), false);
        weaponCase->transform().SetLocalPosition(engine::Vector3::Zero());
        weaponCase->transform().SetLocalRotation(engine::Quaternion::Identity());
        // Runs before the selection below because this call is what fills Weapons. It gets the
        // links as well, so that the case can move its placeholders to the hands.
        weaponCase->Init(*this, links);
        currentInitedWeapons = weaponCase;
    }
    // A single weapon is taken up without an ammunition check, since there is no other to prefer.
    // An empty firearm on its own is therefore still put in hand.
    if (Weapons.size() == 1) {
        ChangeWeapon(*Weapons.front());
        return;
    }
    // The order of this list is the preference. With an empty rifle, a loaded pistol and a knife
    // the first pass picks the pistol; if the pistol is empty too, the second pass picks the
    // knife.
    for (const WeaponArchetype archetype : {WeaponArchetype::Ranged, WeaponArchetype::Melee}) {
        const auto found = std::find_if(Weapons.begin(), Weapons.end(), [archetype](const Weapons::Weapon* w) {
            return w->Archetype == archetype && HasAmmo(*w);
        });
        if (found != Weapons.end()) {
            ChangeWeapon(**found);
            return;
        }
    }
}

void SmartHumanoidWeaponController::DeInit()
{
    controllerOwner = nullptr;
    // The weapon is released while the case still belongs to this controller. Once the case is
    // back in the pool another NPC may receive it, and handlers left set would still point here.
    DeInitWeapon();
    if (WeaponForSmartHumanoidNPC* weaponCase = currentInitedWeapons.Get()) {
        weaponCase->DeInit();
        if (GlobalComponent::PoolManager::InstanceExists())
            GlobalComponent::PoolManager::Instance().ReturnToPool(weaponCase);
    }
    currentInitedWeapons = nullptr;
    attackTargetParameters = {};
    // The case's DeInit already clears the list; this also covers a controller that holds no case.
    Weapons.clear();
}

WeaponArchetype SmartHumanoidWeaponController::CurrentArchetype() const
{
    const Weapons::Weapon* weapon = currentWeapon.Get();
    return weapon ? weapon->Archetype : WeaponArchetype::Melee;
}

bool SmartHumanoidWeaponController::ActivateWeaponByType(WeaponArchetype archetype)
{
    // Ammunition is not checked here: asking for Ranged with an empty firearm in hand still
    // returns true. CheckCurrentWeaponAmmoExist answers that question separately.
    if (currentWeapon && currentWeapon->Archetype == archetype)
        return true;
    if (Weapons.size() < 2)
        return false;
    // The first match in list order wins. When none qualifies, the weapon in hand stays as it was.
    for (Weapons::Weapon* weapon : Weapons)
        if (weapon->Archetype == archetype && HasAmmo(*weapon)) {
            ChangeWeapon(*weapon);
            return true;
        }
    return false;
}

Character::AttackState SmartHumanoidWeaponController::UpdateAttackState(bool attack)
{
    // Starting from a default state keeps last frame's aim or attack flags from surviving an early
    // return or a change of weapon.
    attackState = Character::AttackState{};
    auto* weapon = currentWeapon.Get();
    if (DebugLog && weapon)
        engine::Log::Info(weapon->Name);
    auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weapon);
    // Filled in before the early return, so the kind of firearm is reported even in frames without
    // an attack.
    if (ranged)
        attackState.RangedWeaponType = ranged->RangedWeaponType;
    if (!attack || !weapon)
        return attackState;
    if (ranged) {
        attackState.Aim = true;
        attackState.RangedAttackState = ranged->GetRangedAttackState();
        // A firearm can attack in the Shoot state alone; in its other states the NPC keeps aiming
        // but CanAttack stays false.
        attackState.CanAttack = attackState.RangedAttackState == Character::RangedAttackState::Shoot;
    } else if (auto* melee = dynamic_cast<Weapons::MeleeWeapon*>(weapon)) {
        attackState.MeleeWeaponType = melee->MeleeType;
        const int state = melee->GetMeleeAttackState();
        attackState.MeleeAttackState = static_cast<Weapons::MeleeAttackState>(state);
        // For a melee weapon every state except None and Idle counts as able to attack. The weapon
        // reports its state as an int, hence the casts.
        attackState.CanAttack = state != static_cast<int>(Weapons::MeleeAttackState::None) &&
                                state != static_cast<int>(Weapons::MeleeAttackState::Idle);
    }
    return attackState;
}

// Nothing is fired here. The target stays recorded until the next call or DeInit, so several shots
// can use the same one.
void SmartHumanoidWeaponController::Attack(Character::HitEntity* target)
{
    attackTargetParameters.AttackMethod = Weapons::AttackMethod::AttackEntity;
    attackTargetParameters.Victim = target;
}

void SmartHumanoidWeaponController::InvokedAttack()
{
    // The victim may be null, for example after Attack(nullptr); the weapon is still fired, and
    // InflictDamageEvent ignores a null victim.
    if (Weapons::Weapon* weapon = currentWeapon.Get())
        weapon->Attack(controllerOwner.Get(), attackTargetParameters.Victim.Get());
}

bool SmartHumanoidWeaponController::MeleeWeaponAttack(int state)
{
    auto* melee = dynamic_cast<Weapons::MeleeWeapon*>(currentWeapon.Get());
    if (!melee)
        return false;
    melee->MeleeAttack(state);
    return true;
}

void SmartHumanoidWeaponController::HideWeapon()
{
    if (Weapons::Weapon* weapon = currentWeapon.Get())
        weapon->gameObject().SetActive(false);
}

void SmartHumanoidWeaponController::ShowWeapon()
{
    if (Weapons::Weapon* weapon = currentWeapon.Get())
        weapon->gameObject().SetActive(true);
}

void SmartHumanoidWeaponController::CheckReloadOnWakeUp()
{
    // The cast gives null both for an empty hand and for a melee weapon, so the call from OnEnable
    // does nothing before Init has chosen a weapon.
    if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(currentWeapon.Get()); ranged && ranged->IsCartridgeEmpty())
        ranged->RechargeFinish();
}

void SmartHumanoidWeaponController::Awake()
{
    // Room for a case and its weapons, made with the brain (a pool's fill): its first fight grows nothing.
    constexpr std::size_t CaseWeaponsRoom = 8;
    Weapons.reserve(CaseWeaponsRoom);
    // One place beyond the present children, for the case that Init parents to this transform.
    transform().ReserveChildren(transform().Children().size() + 1);
}

void SmartHumanoidWeaponController::OnEnable() { CheckReloadOnWakeUp(); }

bool SmartHumanoidWeaponController::CheckCurrentWeaponAmmoExist() const
{
    const Weapons::Weapon* weapon = currentWeapon.Get();
    return !weapon || HasAmmo(*weapon);
}

void SmartHumanoidWeaponController::ChangeWeapon(Weapons::Weapon& weapon)
{
    // Release comes first because DeInitWeapon acts on currentWeapon, which InitWeapon overwrites.
    // In the other order the old weapon would stay active with its handlers set.
    DeInitWeapon();
    InitWeapon(weapon);
}

void SmartHumanoidWeaponController::InitWeapon(Weapons::Weapon& weapon)
{
    currentWeapon = &weapon;
    // The object is switched on before its Init, as weapons lie inactive in the case until they
    // are taken up.
    weapon.gameObject().SetActive(true);
    weapon.Init();
    weapon.PerformAttackEvent.Set({this, &SmartHumanoidWeaponController::PerformAttackEvent});
    weapon.InflictDamageEvent.Set({this, &SmartHumanoidWeaponController::InflictDamageEvent});
    if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(&weapon))
        ranged->RechargeStartedEvent.Set({this, &SmartHumanoidWeaponController::RechargeStartedEvent});
}

void SmartHumanoidWeaponController::DeInitWeapon()
{
    Weapons::Weapon* weapon = currentWeapon.Get();
    if (!weapon)
        return;
    // Handlers are cleared before the weapon's own DeInit, so nothing it raises while shutting
    // down reaches this controller.
    weapon->PerformAttackEvent.Clear();
    weapon->InflictDamageEvent.Clear();
    if (auto* ranged = dynamic_cast<Weapons::RangedWeapon*>(weapon))
        ranged->RechargeStartedEvent.Clear();
    weapon->DeInit();
    weapon->gameObject().SetActive(false);
    currentWeapon = nullptr;
}

void SmartHumanoidWeaponController::PerformAttackEvent(Weapons::Weapon* weapon)
{
    weapon->PlayAttackSound(WeaponAudio.Get());
    const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weapon);
    // The attack sound is played for any weapon, but the muzzle effect needs a manager, a firearm
    // and a muzzle set on it.
    if (Weapons::WeaponManager* manager = Weapons::WeaponManager::Instance(); manager && ranged && ranged->Muzzle)
        manager->StartShootSFX(*ranged->Muzzle.Get(), ranged->ShotSfx);
}

void SmartHumanoidWeaponController::InflictDamageEvent(Weapons::Weapon* weapon, Character::HitEntity* owner,
                                                       Character::HitEntity* victim, engine::Vector3 hitPos,
                                                       engine::Vector3 hitVector, float defenceReduction)
{
    // Damage and its type are read from the weapon at the moment of the hit; the owner, position,
    // direction and defence reduction are passed on as received.
    if (victim)
        victim->OnHit(weapon->WeaponDamageType, owner, weapon->Damage, hitPos, hitVector, defenceReduction);
}

void SmartHumanoidWeaponController::RechargeStartedEvent(Weapons::Weapon* weapon)
{
    if (const auto* ranged = dynamic_cast<const Weapons::RangedWeapon*>(weapon))
        ranged->PlayRechargeSound(WeaponAudio.Get());
}

void SmartHumanoidWeaponController::Declare(engine::Declaration<SmartHumanoidWeaponController>& d)
{
    d.Field("DebugLog", &SmartHumanoidWeaponController::DebugLog)
        .Field("WeaponAudio", &SmartHumanoidWeaponController::WeaponAudio);
}

ENGINE_REGISTER_TYPE(Game::NPC::SmartHumanoidWeaponController);

} // namespace Game::NPC
