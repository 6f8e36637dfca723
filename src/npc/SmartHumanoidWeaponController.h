#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/AttackState.h"
#include "src/core/WeaponTypes.h"
#include "src/weapons/WeaponController.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace Game::Character {
class HitEntity;
}

namespace Game::Weapons {
class Weapon;
}

namespace Game::NPC {

class BaseNPC;
class WeaponForSmartHumanoidNPC;

// The combat brain's weapons: the pooled case of the NPC's template in its hands, one weapon in hand, what it
// can do this frame, and the attack at the brain's target in the NPC's name, fired from the body's shooting
// and blow states.
class SmartHumanoidWeaponController : public engine::Component {
public:
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> WeaponAudio;
    // The case's weapons while in use.
    std::vector<Weapons::Weapon*> Weapons;

    // Takes the NPC's weapon case and takes up one weapon: the only one, else a firearm, else a melee weapon.
    void Init(BaseNPC& npc);
    void DeInit();

    Weapons::Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    // Melee without a weapon in hand.
    Weapons::WeaponArchetype CurrentArchetype() const;
    // True when the weapon in hand is of `archetype` or one of it (a firearm with ammunition) was taken up;
    // false with fewer than two weapons or none of it.
    bool ActivateWeaponByType(Weapons::WeaponArchetype archetype);
    // What the weapon in hand may do this frame; nothing unless `attack`. With DebugLog it names the weapon.
    Character::AttackState UpdateAttackState(bool attack);
    // Records `target` for the next shot or blow the body's animation fires.
    void Attack(Character::HitEntity* target);
    // The weapon in hand fires at the recorded target in the NPC's name.
    void InvokedAttack();
    void AttackWithWeapon() { InvokedAttack(); }
    // A melee weapon in hand opens the blow of `state`; false with anything else in hand.
    bool MeleeWeaponAttack(int state);
    // False only for a firearm in hand with no ammunition left.
    bool CheckCurrentWeaponAmmoExist() const;
    void HideWeapon();
    void ShowWeapon();
    // Back on its feet (or enabled again) with an empty cartridge, a firearm is loaded at once from its reserve.
    void CheckReloadOnWakeUp();
    const Weapons::AttackTargetParameters& AttackRequest() const { return attackTargetParameters; }

    void Awake() override;
    void OnEnable() override;

    static void Declare(engine::Declaration<SmartHumanoidWeaponController>& d);

private:
    void ChangeWeapon(Weapons::Weapon& weapon);
    void InitWeapon(Weapons::Weapon& weapon);
    void DeInitWeapon();
    void PerformAttackEvent(Weapons::Weapon* weapon);
    void InflictDamageEvent(Weapons::Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                            engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction);
    void RechargeStartedEvent(Weapons::Weapon* weapon);

    engine::Ref<Character::HitEntity> controllerOwner;
    engine::Ref<WeaponForSmartHumanoidNPC> currentInitedWeapons;
    engine::Ref<Weapons::Weapon> currentWeapon;
    Weapons::AttackTargetParameters attackTargetParameters;
    Character::AttackState attackState;
};

} // namespace Game::NPC
