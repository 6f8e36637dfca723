/*
 * Turns a chosen blow into a timed span of damage. GetMeleeAttackState picks an animation state,
 * MeleeAttack starts a HitWindow routine for the blows of that state, the routine switches their
 * trigger colliders on and off, and OnTriggerEnter raises the weapon's InflictDamageEvent for what
 * they meet. TakeUpHolder ties triggers and attack speed to the current holder, so Init has to run
 * after the weapon is parented. Awake must come before a change of speed, because it records the
 * unscaled delay and lengths that UpdateDelay divides.
 */
#include "src/weapons/MeleeWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "src/character/Player.h"
#include "src/combat/EntityManager.h"
#include "src/core/GameManager.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/FactionsManager.h"
#include "src/weapons/HeroWeapons.h"

#include <algorithm>

namespace Game::Weapons {

void MeleeDamageTrigger::Init(MeleeWeapon& weapon)
{
    if (!DamageTrigger)
        DamageTrigger = GetComponent<engine::Collider>();
    owner = gameObject().GetComponentInParent<Character::HitEntity>(true);
    parentWeapon = &weapon;
}

void MeleeDamageTrigger::SetAttackStatus(bool status)
{
    if (status)
        hitedObjectsList.clear();
    if (engine::Collider* collider = DamageTrigger.Get())
        collider->SetEnabled(status);
}

bool MeleeDamageTrigger::AttackStatus() const
{
    // The collider's enabled flag is itself the record of an open window; a trigger without a
    // collider reads as closed and deals nothing.
    const engine::Collider* collider = DamageTrigger.Get();
    return collider && collider->Enabled();
}

void MeleeDamageTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (!AttackStatus())
        return;
    Character::HitEntity* victim = NPC::ReceivingEntity(other.gameObject().GetComponent<Character::HitEntity>());
    Character::HitEntity* self = owner.Get();
    // A dead owner lands no late hit, even when its death was not heard.
    if (!victim || victim == self || (self && self->IsDead()))
        return;
    // The list holds the receiving entity, not the collider, so a body that enters with several
    // colliders, or leaves and comes back, is still struck once.
    if (std::find(hitedObjectsList.begin(), hitedObjectsList.end(), victim) != hitedObjectsList.end())
        return;
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("Boom");
    // A trigger without an owner strikes as NoneFaction, and the faction table then decides whom
    // it spares.
    const Faction ownerFaction = self ? self->Faction : Faction::NoneFaction;
    if (FactionsManager::Instance().GetRelations(ownerFaction, victim->Faction) == Relations::Friendly)
        return;
    const engine::Vector3 position = transform().Position();
    // Points from the trigger to the victim's position raised by its offset, at unit length.
    const engine::Vector3 hitVector =
        (victim->transform().Position() + victim->NPCShootVectorOffset() - position).Normalized();
    // The blow lands on the struck collider where it faces the striker: the trigger's centre can lie inside what
    // it strikes, where the hit effect would not show.
    const engine::Vector3 striker = self ? self->transform().Position() + self->NPCShootVectorOffset() : position;
    MeleeWeapon* weapon = parentWeapon.Get();
    if (weapon)
        weapon->InflictDamageEvent.Invoke(weapon, self, victim, other.ClosestPoint(striker), hitVector, 0.0f);
    if (weapon)
        weapon->PlayHitSound(position);
    hitedObjectsList.emplace_back(victim);
}

void MeleeDamageTrigger::Declare(engine::Declaration<MeleeDamageTrigger>& d)
{
    d.Field("DebugLog", &MeleeDamageTrigger::DebugLog)
        .Field("DamageTrigger", &MeleeDamageTrigger::DamageTrigger)
        .Field("Damage", &MeleeDamageTrigger::Damage);
}

void MeleeWeapon::MeleeAnim::DeclareFields(engine::RecordFields<MeleeAnim>& f)
{
    f.Field("AnimationState", &MeleeAnim::AnimationState)
        .Field("DamageTrigger", &MeleeAnim::DamageTrigger)
        .Field("AnimationLength", &MeleeAnim::AnimationLength);
}

int MeleeWeapon::GetMeleeAttackState()
{
    if (IsOnCooldown())
        return static_cast<int>(MeleeAttackState::Idle);
    if (MeleeAnimations.empty())
        return static_cast<int>(MeleeAttackState::None);
    // The index relies on Range leaving out its upper end: three blows give 0, 1 or 2.
    animationRandom = engine::Random::Range(0, static_cast<int>(MeleeAnimations.size()));
    return MeleeAnimations[static_cast<std::size_t>(animationRandom)].AnimationState;
}

void MeleeWeapon::MeleeAttack(int attackState)
{
    const Character::HitEntity* owner = WeaponOwner();
    // The choice of a blow and its start are separate calls, so the weapon may have been switched
    // off or its owner killed in between.
    if (!Enabled() || !gameObject().ActiveInHierarchy() || (owner && owner->IsDead()))
        return;
    // The loop runs on after a match: blows that share a state open their windows together, and
    // the attack event is raised once for each of them. A blow without a trigger still starts the
    // cooldown and raises the event.
    for (const MeleeAnim& blow : MeleeAnimations) {
        if (blow.AnimationState != attackState)
            continue;
        lastAttackTime = engine::Time::Now();
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get()) {
            std::erase_if(windows, [](const OpenWindow& window) { return window.closes <= engine::Time::Now(); });
            // The closing time equals the sum of the two waits in HitWindow, so an entry is
            // dropped from the list no earlier than its window is due to close.
            windows.push_back({StartRoutine(HitWindow(trigger, blow.AnimationLength)), lastAttackTime + blow.AnimationLength});
        }
        PerformAttackEvent.Invoke(this);
    }
}

engine::Routine MeleeWeapon::HitWindow(MeleeDamageTrigger* trigger, float length)
{
    // The trigger is kept in a Ref and asked for again after each wait, because it may be gone by
    // the time the routine resumes.
    const engine::Ref<MeleeDamageTrigger> target = trigger;
    co_await engine::WaitForSeconds(length / 5.0f);
    if (MeleeDamageTrigger* live = target.Get())
        live->SetAttackStatus(true);
    // The rest of the animation: a length of 1 s opens the window at 0.2 s and shuts it 0.8 s
    // later.
    co_await engine::WaitForSeconds(length - length / 5.0f);
    if (MeleeDamageTrigger* live = target.Get())
        live->SetAttackStatus(false);
}

void MeleeWeapon::CancelHitWindows()
{
    for (OpenWindow& window : windows)
        StopRoutine(window.routine);
    windows.clear();
    // A stopped routine does not reach its closing step, so the colliders have to be switched off
    // here.
    for (const MeleeAnim& blow : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get())
            trigger->SetAttackStatus(false);
}

void MeleeWeapon::UpdateStats(float attackSpeedStat)
{
    // With a factor of 1.5 in force, a stat of 1.2 or 1.5 changes nothing and 1.8 is applied.
    if (attackSpeedStat <= meleeWeaponPlayerAttackSpeed)
        return;
    UpdateDelay(attackSpeedStat);
    meleeWeaponPlayerAttackSpeed = attackSpeedStat;
}

void MeleeWeapon::UpdateDelay(float attackSpeed)
{
    // The sizes differ until InitUpgrades has recorded the lengths, and the factor is a divisor,
    // so zero and negative values are refused.
    if (animationsLength.size() != MeleeAnimations.size() || attackSpeed <= 0.0f)
        return;
    // Dividing the recorded base keeps repeated changes from compounding: a base delay of 1 s
    // gives 0.5 s at factor 2 and then 0.4 s at 2.5, not 0.2 s.
    AttackDelay = baseDelay / attackSpeed;
    for (std::size_t i = 0; i < MeleeAnimations.size(); ++i)
        MeleeAnimations[i].AnimationLength = animationsLength[i] / attackSpeed;
}

void MeleeWeapon::SetDamage(float newDamage)
{
    Damage = newDamage;
    for (const MeleeAnim& blow : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get())
            trigger->Damage = newDamage;
}

void MeleeWeapon::HitAlarm()
{
    if (player)
        Combat::EntityManager::Instance().OverallAlarm(player, nullptr, transform().Position(), AlarmRange);
}

void MeleeWeapon::SwitchTriggers(bool objectsActive)
{
    for (const MeleeAnim& blow : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get()) {
            // The window is shut in both directions, so a trigger does not come into or out of use
            // with its collider still on.
            trigger->SetAttackStatus(false);
            if (objectsActive) {
                trigger->gameObject().SetActive(true);
                trigger->Damage = Damage;
            } else if (&trigger->gameObject() != &gameObject()) {
                // A trigger on the weapon's own object is left active, since switching it off
                // would switch off the weapon too.
                trigger->gameObject().SetActive(false);
            }
        }
}

void MeleeWeapon::Init()
{
    Weapon::Init();
    TakeUpHolder();
    SwitchTriggers(true);
    // Init can come again without a DeInit; taking the listener off the previous owner first keeps
    // one owner from being heard twice and an old one from closing this holder's windows.
    if (Character::HitEntity* previous = heardOwner.Get())
        previous->DiedEvent.Remove({this, &MeleeWeapon::CancelHitWindows});
    heardOwner = WeaponOwner();
    if (Character::HitEntity* owner = heardOwner.Get())
        owner->DiedEvent.Add({this, &MeleeWeapon::CancelHitWindows});
}

void MeleeWeapon::DeInit()
{
    CancelHitWindows();
    SwitchTriggers(false);
    if (Character::HitEntity* owner = heardOwner.Get())
        owner->DiedEvent.Remove({this, &MeleeWeapon::CancelHitWindows});
    heardOwner = nullptr;
}

void MeleeWeapon::InitUpgrades()
{
    // The lengths and the delay are taken as the unscaled base, so this has to run before
    // TakeUpHolder, which may scale them.
    animationsLength.clear();
    for (const MeleeAnim& blow : MeleeAnimations)
        animationsLength.push_back(blow.AnimationLength);
    baseDelay = AttackDelay;
    TakeUpHolder();
    for (const MeleeAnim& blow : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get()) {
            trigger->Damage = Damage;
            trigger->SetAttackStatus(false);
        }
}

void MeleeWeapon::TakeUpHolder()
{
    // A pooled weapon wakes under the pool's root and is parented under its holder afterwards, so the owner
    // and the hero's attack speed are read again whenever it is taken in hand.
    for (const MeleeAnim& blow : MeleeAnimations)
        if (MeleeDamageTrigger* trigger = blow.DamageTrigger.Get())
            trigger->Init(*this);
    auto* holder = gameObject().GetComponentInParent<Character::CharacterController::Player>(true);
    // For the same hero the factor goes through UpdateStats and cannot drop. A new holder gets it
    // set outright, even if lower, and a holder that is not the hero goes back to 1.
    if (holder == player) {
        if (player)
            UpdateStats(HeroStat(StatsList::MeleeWeaponAttackSpeed));
        return;
    }
    player = holder;
    meleeWeaponPlayerAttackSpeed = player ? HeroStat(StatsList::MeleeWeaponAttackSpeed) : 1.0f;
    UpdateDelay(meleeWeaponPlayerAttackSpeed);
}

void MeleeWeapon::Awake()
{
    Archetype = WeaponArchetype::Melee;
    Weapon::Awake();
    InitUpgrades();
}

void MeleeWeapon::Declare(engine::Declaration<MeleeWeapon>& d)
{
    d.Inherit<Weapon>().Field("MeleeType", &MeleeWeapon::MeleeType).Field("MeleeAnimations", &MeleeWeapon::MeleeAnimations);
}

ENGINE_REGISTER_TYPE(Game::Weapons::MeleeDamageTrigger);
ENGINE_REGISTER_TYPE(Game::Weapons::MeleeWeapon);

} // namespace Game::Weapons
