#pragma once

#include "engine/math/Vector2.h"
#include "src/character/Defence.h"
#include "src/combat/combos/ComboManager.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
} // namespace Game::Character::CharacterController

namespace Game::Combat {

// Each stack raises the special weapon's damage by a share of its damage at start-up.
class DamageBurstCombo : public ComboManager::BaseComboEffect {
public:
    float DamagePercentPerStack = 10.0f;

    void Start() override;
    static void Declare(engine::Declaration<DamageBurstCombo>& d);

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void ApplyDamage(float damage);

    engine::Ref<Weapons::Weapon> linkedWeapon;
    float originalDamage = 0.0f;
};

// Each stack adds defence to the hero's defence at start-up; the total stays a share (0..1).
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
public:
    Character::Defence DefencePerStack;

    void Start() override;
    static void Declare(engine::Declaration<DefenceBurstCombo>& d);

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    Character::Defence originalDefence;
    engine::Ref<Character::CharacterController::Player> player;
};

// Each stack raises the hero's walking, air and climbing speeds by a share of their values at start-up.
class SpeedBurstCombo : public ComboManager::BaseComboEffect {
public:
    float SpeedPercentPerStack = 10.0f;

    void Start() override;
    static void Declare(engine::Declaration<SpeedBurstCombo>& d);

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    void Apply(float factor);

    engine::Ref<Character::CharacterController::AnimationController> animationController;
    engine::Vector2 originalSpeedMults;
    float originalAirSpeed = 0.0f;
    float originalClimbeSpeed = 0.0f;
};

// While active the hero's ragdoll shrugs off collisions and/or explosions. The protections are counted, so
// the buff takes one count of each when it starts and gives back exactly those when it ends.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;

    void Start() override;
    static void Declare(engine::Declaration<ImuneToFallCombo>& d);

protected:
    void AddStackEffect() override;
    void ClearStacksEffects() override;

private:
    engine::Ref<Character::CharacterController::Player> player;
    bool collisionTaken = false;
    bool explosionTaken = false;
};

// Extra experience for each combo kill, a share of the victim's worth growing with the combo.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
public:
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.0f;

    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    static void Declare(engine::Declaration<ExperienceBurstCombo>& d);
};

// Healing for each combo kill, a share of the hero's maximum health growing with the combo.
class HPRegenCombo : public ComboManager::BaseComboEffect {
public:
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;

    void StartEffect(const ComboManager::ComboInfo& comboInfo) override;
    static void Declare(engine::Declaration<HPRegenCombo>& d);
};

// Rage: only its timer and its visual.
class EnrageCombo : public ComboManager::BaseComboEffect {
public:
    static void Declare(engine::Declaration<EnrageCombo>& d) { d.template Inherit<ComboManager::BaseComboEffect>(); }
};

} // namespace Game::Combat
