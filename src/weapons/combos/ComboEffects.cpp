/*
 * Combo rewards in two shapes. The damage, defence and speed buffs record the unboosted values in
 * Start, and their stack hooks work out the boosted state from that record and currStacks, so
 * clearing the stacks can write the record back. The fall buff keeps no values, only flags for the
 * protections it has taken. The experience and health rewards override StartEffect instead and pay
 * out on the spot, a capped share that grows with ComboMultiplier. Objects found at start-up are
 * kept as engine::Ref and looked up again before use, so a buff whose weapon or hero is gone does
 * nothing.
 */
#include "src/weapons/combos/ComboEffects.h"

#include "engine/core/Log.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/GameManager.h"
#include "src/progress/LevelManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/Weapon.h"
#include "src/weapons/combos/ComboTriggers.h"

#include <algorithm>

namespace Game::Combat {

namespace {

Character::CharacterController::Player* Hero() { return Character::PlayerInteractionsManager::Player(); }

} // namespace

void DamageBurstCombo::Start()
{
    ComboManager::BaseComboEffect::Start();
    // The weapon is read from the controller once, here. Without a controller linkedWeapon stays
    // empty and ApplyDamage returns early.
    if (auto* controller = GetComponent<SpecialWeaponComboController>())
        linkedWeapon = controller->LinkedWeapon;
    if (Weapons::Weapon* weapon = linkedWeapon.Get())
        originalDamage = weapon->Damage;
}

void DamageBurstCombo::ApplyDamage(float damage)
{
    Weapons::Weapon* weapon = linkedWeapon.Get();
    if (!weapon)
        return;
    // The cast picks the route: a melee weapon takes the value through SetDamage, while others get
    // a plain write to Damage.
    if (auto* melee = dynamic_cast<Weapons::MeleeWeapon*>(weapon))
        melee->SetDamage(damage);
    else
        weapon->Damage = damage;
}

void DamageBurstCombo::AddStackEffect()
{
    // Computed from the recorded damage and not from the current one, so repeated calls don't
    // compound. With a damage of 50, 10 percent and 3 stacks: 50 + 3 * 50 * 10 / 100 = 65.
    ApplyDamage(originalDamage + static_cast<float>(currStacks) * originalDamage * DamagePercentPerStack / 100.0f);
}

// Writes the recorded value back instead of subtracting a bonus, so the number of stacks that were
// active doesn't matter.
void DamageBurstCombo::ClearStacksEffects() { ApplyDamage(originalDamage); }

void DamageBurstCombo::Declare(engine::Declaration<DamageBurstCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>().Field("DamagePercentPerStack", &DamageBurstCombo::DamagePercentPerStack);
}

void DefenceBurstCombo::Start()
{
    ComboManager::BaseComboEffect::Start();
    player = Hero();
    // With no hero at start-up the reference stays empty, and both stack hooks then leave at their
    // null check.
    if (player)
        originalDefence = player->Defence;
}

void DefenceBurstCombo::AddStackEffect()
{
    Character::CharacterController::Player* hero = player.Get();
    if (!hero)
        return;
    // Added records add their limits too; the sum is held to the start-up defence's limits within 0..1, so
    // more stacks never make the hero absorb more than a whole hit.
    Character::Defence total = originalDefence + DefencePerStack * static_cast<float>(currStacks);
    Character::Defence bounded;
    bounded.MinLimit = std::clamp(originalDefence.MinLimit, 0.0f, 1.0f);
    // The bounded minimum serves as the lower end, so the maximum can't fall below it: limits of
    // 0.3 and 0.2 become 0.3 and 0.3. std::clamp needs its low end not above its high end, which
    // holds because MinLimit was held to at most 1 just before; keep this order.
    bounded.MaxLimit = std::clamp(originalDefence.MaxLimit, bounded.MinLimit, 1.0f);
    // Only the summed entries are carried over, since the limits inside total have grown with the
    // stacks.
    for (const auto& entry : total.defencePrimitives)
        bounded.SetValue(entry.DamageType, entry.DefenceMultiplier);
    hero->Defence = bounded;
}

void DefenceBurstCombo::ClearStacksEffects()
{
    if (Character::CharacterController::Player* hero = player.Get())
        hero->Defence = originalDefence;
}

void DefenceBurstCombo::Declare(engine::Declaration<DefenceBurstCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>().Field("DefencePerStack", &DefenceBurstCombo::DefencePerStack);
}

void SpeedBurstCombo::Start()
{
    ComboManager::BaseComboEffect::Start();
    Character::CharacterController::Player* hero = Hero();
    // If there is no hero or no controller on him, nothing is recorded, and Apply returns before
    // it could write the zero defaults.
    animationController = hero ? hero->GetComponent<Character::CharacterController::AnimationController>() : nullptr;
    if (auto* motor = animationController.Get()) {
        originalSpeedMults = motor->SpeedMults();
        originalAirSpeed = motor->AirSpeed();
        originalClimbeSpeed = motor->ClimbingSpeed;
    }
}

// Scales the three recorded speeds by one factor, so the last call decides the result and a factor
// of 1 restores the start-up speeds.
void SpeedBurstCombo::Apply(float factor)
{
    auto* motor = animationController.Get();
    if (!motor)
        return;
    motor->SetSpeedMults(originalSpeedMults * factor);
    motor->SetAirSpeed(originalAirSpeed * factor);
    motor->ClimbingSpeed = originalClimbeSpeed * factor;
}

// Three stacks at 10 percent give a factor of 1.3, which turns a recorded air speed of 5 into 6.5.
void SpeedBurstCombo::AddStackEffect() { Apply(1.0f + static_cast<float>(currStacks) * SpeedPercentPerStack / 100.0f); }

void SpeedBurstCombo::ClearStacksEffects() { Apply(1.0f); }

void SpeedBurstCombo::Declare(engine::Declaration<SpeedBurstCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>().Field("SpeedPercentPerStack", &SpeedBurstCombo::SpeedPercentPerStack);
}

void ImuneToFallCombo::Start()
{
    ComboManager::BaseComboEffect::Start();
    player = Hero();
}

void ImuneToFallCombo::AddStackEffect()
{
    Character::CharacterController::Player* hero = player.Get();
    if (!hero)
        return;
    // The flag lets only the first call take a count. Later stacks find it set and add nothing, so
    // one release in ClearStacksEffects is enough however many stacks there were.
    if (CollisionInvul && !collisionTaken) {
        hero->SetRDCollInvul(true);
        collisionTaken = true;
    }
    if (ExplosionInvul && !explosionTaken) {
        hero->SetRDExpInvul(true);
        explosionTaken = true;
    }
}

void ImuneToFallCombo::ClearStacksEffects()
{
    Character::CharacterController::Player* hero = player.Get();
    // Tests the taken flags and not the CollisionInvul and ExplosionInvul settings, so clearing
    // without a held count doesn't give back one that something else has taken.
    if (hero && collisionTaken)
        hero->SetRDCollInvul(false);
    if (hero && explosionTaken)
        hero->SetRDExpInvul(false);
    // Reset even when the hero is gone, so the next stack starts with nothing held.
    collisionTaken = explosionTaken = false;
}

void ImuneToFallCombo::Declare(engine::Declaration<ImuneToFallCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>()
        .Field("CollisionInvul", &ImuneToFallCombo::CollisionInvul)
        .Field("ExplosionInvul", &ImuneToFallCombo::ExplosionInvul);
}

// Replaces the base StartEffect without calling it; the reward is complete when this returns, and
// no stack hook is involved.
void ExperienceBurstCombo::StartEffect(const ComboManager::ComboInfo& comboInfo)
{
    const Character::HitEntity* victim = comboInfo.LastVictim.Get();
    if (!victim)
        return;
    // With the defaults, a combo of 6 gives 0.05 * 6 = 0.3 of the victim's worth, and from 20 on
    // the share stays at 1.
    const float mult = std::min(PerKillExpMult * static_cast<float>(comboInfo.ComboMultiplier), MaxAdditionalExpMult);
    // The cast drops the fraction: 0.3 of a victim worth 25 is 7.5 and pays 7, and a small share
    // of a cheap victim can pay 0.
    const int experience = static_cast<int>(mult * victim->ExperienceForAKill);
    LevelManager::Instance().AddExperience(experience, false);
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("Combo experience +" + std::to_string(experience));
}

void ExperienceBurstCombo::Declare(engine::Declaration<ExperienceBurstCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>()
        .Field("PerKillExpMult", &ExperienceBurstCombo::PerKillExpMult)
        .Field("MaxAdditionalExpMult", &ExperienceBurstCombo::MaxAdditionalExpMult);
}

void HPRegenCombo::StartEffect(const ComboManager::ComboInfo& comboInfo)
{
    Character::CharacterController::Player* hero = Hero();
    if (!hero)
        return;
    // With the defaults, a combo of 4 gives 0.2, which is 20 points for a maximum of 100; from a
    // combo of 10 on the share stays at 0.5.
    const float mult = std::min(PerKillHPRegen * static_cast<float>(comboInfo.ComboMultiplier), MaxAdditionalHPRegen);
    const float amount = mult * hero->Health.Max;
    // Healing stops at the maximum, like every other heal.
    hero->AddHealth(amount);
    // The logged amount is the share asked for; close to full health the hero gains less than
    // that.
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info("Combo health +" + std::to_string(amount));
}

void HPRegenCombo::Declare(engine::Declaration<HPRegenCombo>& d)
{
    d.Inherit<ComboManager::BaseComboEffect>()
        .Field("PerKillHPRegen", &HPRegenCombo::PerKillHPRegen)
        .Field("MaxAdditionalHPRegen", &HPRegenCombo::MaxAdditionalHPRegen);
}

ENGINE_REGISTER_TYPE(Game::Combat::DamageBurstCombo);
ENGINE_REGISTER_TYPE(Game::Combat::DefenceBurstCombo);
ENGINE_REGISTER_TYPE(Game::Combat::SpeedBurstCombo);
ENGINE_REGISTER_TYPE(Game::Combat::ImuneToFallCombo);
ENGINE_REGISTER_TYPE(Game::Combat::ExperienceBurstCombo);
ENGINE_REGISTER_TYPE(Game::Combat::HPRegenCombo);
ENGINE_REGISTER_TYPE(Game::Combat::EnrageCombo);

} // namespace Game::Combat
