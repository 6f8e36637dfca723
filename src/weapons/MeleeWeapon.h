#pragma once

#include "engine/core/Component.h"
#include "src/weapons/Weapon.h"

#include <vector>

namespace engine {
class Collider;
}

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::Weapons {

class MeleeWeapon;

// The striking part of a blow: while switched on, every damageable that is not a friend of the owner is hit
// once per window.
class MeleeDamageTrigger : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::Collider> DamageTrigger;
    // Copied from the weapon; the damage dealt is the weapon's.
    float Damage = 0.0f;

    // Room made with the trigger (a pooled weapon case is made at load), not at the first blow of a fight.
    MeleeDamageTrigger() { hitedObjectsList.reserve(VictimsRoom); }
    void Init(MeleeWeapon& weapon);
    // On clears the victims of the last window.
    void SetAttackStatus(bool status);
    bool AttackStatus() const;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<MeleeDamageTrigger>& d);

private:
    engine::Ref<Character::HitEntity> owner;
    engine::Ref<MeleeWeapon> parentWeapon;
    // A blow's victims: a crowd's few fit without growing the list in a fight.
    static constexpr std::size_t VictimsRoom = 8;
    std::vector<engine::Ref<Character::HitEntity>> hitedObjectsList;
};

// Fists, kicks and hand-held melee weapons. Damage comes only from the blows' triggers, each switched on from
// a fifth of the blow's animation to its end.
class MeleeWeapon : public Weapon {
public:
    using MeleeWeaponType = Weapons::MeleeWeaponType;

    // The hit windows' room is made with the weapon (a pooled case is made at load), not when a fight first
    // takes it up.
    MeleeWeapon() { windows.reserve(WindowsRoom); }

    struct MeleeAnim {
        int AnimationState = 0;
        engine::Ref<MeleeDamageTrigger> DamageTrigger;
        float AnimationLength = 1.0f;

        static void DeclareFields(engine::RecordFields<MeleeAnim>& f);
    };

    static constexpr int AlarmRange = 5;

    MeleeWeaponType MeleeType = MeleeWeaponType::Hand;
    std::vector<MeleeAnim> MeleeAnimations;

    // Idle while cooling down, None without blows, else a random blow's animation state.
    int GetMeleeAttackState();
    // Opens the window of each blow of that state and raises the attack event.
    void MeleeAttack(int attackState);
    // The attack-speed factor only grows.
    void UpdateStats(float attackSpeedStat);
    void UpdateDelay(float attackSpeed);
    void SetDamage(float newDamage);
    void HitAlarm();
    // Closes every open window at once: no blow lands after the weapon is put away or its owner died.
    void CancelHitWindows();

    int AnimationRandom() const { return animationRandom; }
    float AttackSpeedFactor() const { return meleeWeaponPlayerAttackSpeed; }

    void Init() override;
    void DeInit() override;
    void Attack(Character::HitEntity*) override {}
    void Attack(Character::HitEntity*, const engine::Vector3&) override {}
    void Attack(Character::HitEntity*, Character::HitEntity*) override {}

    void Awake() override;

    static void Declare(engine::Declaration<MeleeWeapon>& d);

private:
    engine::Routine HitWindow(MeleeDamageTrigger* trigger, float length);
    void InitUpgrades();
    // The trigger owners and, for the hero, the attack-speed factor, read from where the weapon is held.
    void TakeUpHolder();
    void SwitchTriggers(bool objectsActive);

    int animationRandom = 0;
    float meleeWeaponPlayerAttackSpeed = 1.0f;
    float baseDelay = 0.0f;
    std::vector<float> animationsLength;
    Character::CharacterController::Player* player = nullptr;
    // The hit windows opened and when they close; closed ones leave the list at the next blow, so it keeps
    // the size of the blows that overlap (room for a few from the start).
    static constexpr std::size_t WindowsRoom = 4;
    struct OpenWindow {
        engine::RoutineHandle routine;
        float closes = 0.0f;
    };
    std::vector<OpenWindow> windows;
    // The owner whose death closes the windows, heard from Init to DeInit.
    engine::Ref<Character::HitEntity> heardOwner;
};

} // namespace Game::Weapons
