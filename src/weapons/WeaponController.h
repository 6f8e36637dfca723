#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"
#include "src/core/WeaponTypes.h"
#include "src/combat/IWeaponInHand.h"
#include "src/progress/IHeroEquipment.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game {
class GameItem;
class GameItemWeapon;
} // namespace Game

namespace Game::Character {
class HitEntity;
namespace CharacterController {
class Player;
}
} // namespace Game::Character

namespace Game::Weapons {

class Weapon;
class RangedWeapon;

enum class AttackMethod { None = -1, Attack = 0, AttackByDirection = 1, AttackEntity = 2 };

// The last attack request; kept after it is fired, so each later firing repeats it.
struct AttackTargetParameters {
    Weapons::AttackMethod AttackMethod = AttackMethod::None;
    engine::Ref<Character::HitEntity> Victim;
    engine::Vector3 Direction;
};

ENGINE_ENUM(WeaponSlotTypes, None = -1, Melee = 0, Additional = 1, Main = 2, Heavy = 3, Universal = 4);

// One place for a weapon on the character's body; the fists' slot has type None.
struct WeaponSlot {
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    // The equipped weapon's template; none when empty.
    engine::Ref<Weapon> WeaponPrefab;
    engine::Ref<Weapon> WeaponInstance;
    engine::Ref<engine::GameObject> Placeholder;
    // Bought before the slot can be used; none = always usable.
    engine::Ref<GameItem> BuyToUnlock;

    bool Available() const;

    static void DeclareFields(engine::RecordFields<WeaponSlot>& f);
};

struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    // While set, no slot may be chosen, equipped or emptied.
    bool Locked = false;

    // None for an index outside the slots.
    Weapon* WeaponInSlot(int slotIndex) const;
    bool SlotIsEmpty(int slotIndex) const { return WeaponInSlot(slotIndex) == nullptr; }
    int FirstSlotOfType(WeaponSlotTypes wantedType) const;
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes wantedType);
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes wantedType);
    // The first usable empty slot of that type or Universal; -1 when none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const;

    static void DeclareFields(engine::RecordFields<WeaponSet>& f);
};

// How a character holds and uses weapons: its slots, the weapon in hand, attack requests that the attack's
// animation state fires, and the weapon's damage turned into the victim's hit. The hero's controller also
// keeps the HUD ammunition text and weapon icon.
class WeaponController : public engine::Component, public IWeaponLoadout, public Combat::IWeaponInHand {
public:
    bool DebugLog = false;
    engine::Ref<engine::AudioSource> AudioSource;
    engine::Ref<Character::HitEntity> Owner;
    engine::Ref<engine::ui::Text> AmmoText;
    engine::Ref<engine::ui::Image> WeaponImage;
    // For characters that switch through a list rather than slots.
    std::vector<engine::Ref<Weapon>> Weapons;
    // Kept for the configuration; nothing reads it.
    engine::Ref<Weapon> StartWeapon;
    Weapons::WeaponSet WeaponSet;

    Weapon* CurrentWeapon() const { return currentWeapon.Get(); }
    WeaponNameList WeaponNameInHand() const override;
    const Combat::IAimedFirearm* FirearmInHand() const override;
    int CurrentSlotIndex() const { return currentSlotIndex; }
    int CurrentWeaponIndex() const { return currentWeaponIndex; }
    const AttackTargetParameters& AttackRequest() const { return attackTargetParameters; }
    float MeleeWeaponDamageMultipler() const { return meleeWeaponDamageMultipler; }

    // Requests: each only records, and only while a weapon is in hand.
    void Attack();
    void Attack(Character::HitEntity* entity);
    void Attack(const engine::Vector3& direction);
    // Carries out the recorded request on the weapon in hand.
    void AttackWithWeapon();
    void InvokedAttack() { AttackWithWeapon(); }
    void MeleeWeaponAttack(int attackState);
    void Aim() {}
    void Hold() {}
    void LostCurrentWeapon() {}

    // The handlers of the weapon in hand's events.
    void PerformAttackEvent(Weapon* weapon);
    void InflictDamageEvent(Weapon* weapon, Character::HitEntity* owner, Character::HitEntity* victim,
                            engine::Vector3 hitPos, engine::Vector3 hitVector, float defenceReduction);
    void AmmoChanged(Weapon* weapon);
    void RechargeStarted(Weapon* weapon);
    void MakeShotFlash(const engine::Transform* muzzle, ShotSFXType type) const;
    void MakeShotFireKick(float kickPower) const;
    void UpdateAmmoText(const RangedWeapon& rangedWeapon) const;
    void UpdateAmmoText() const;

    void ChooseSlot(int slotIndex) override;
    void ActivateFists();
    static WeaponSlotTypes GetTargetSlot(const Weapon& incWeapon);
    int EmptySlotFor(const GameItemWeapon& weaponItem) const override;
    int FirstSlotFor(const GameItemWeapon& weaponItem) const override;
    bool WeaponSlotIsEmpty(int targetSlotIndex) const override { return WeaponSet.SlotIsEmpty(targetSlotIndex); }
    // Puts the item's weapon into the slot and records it in the loadout (saved unless `temporary`, whose
    // firearm spends no ammunition); the id of the item that was there, 0 for none, -1 when refused.
    int EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary) override;
    void UnEquipWeapon(int slotIndex) override;
    // A fresh pooled instance of the slot's template under its placeholder, inactive.
    void UpdateWeaponSlotPlaceholder(int slotIndex);
    void LockWeponSet() override { WeaponSet.Locked = true; }
    void UnlockWeponSet() override { WeaponSet.Locked = false; }

    void InitWeapon();
    void DeInitWeapon(Weapon& weapon);
    void HideWeapon();
    void ShowWeapon();
    bool CheckIsThisWeaponControllerWeapon(const Weapon* weapon) const { return weapon && weapon == CurrentWeapon(); }
    // The weapon in hand is the fists' slot's instance.
    bool HoldsFists() const;
    // An empty firearm in hand is loaded at once (after a ragdoll stands up, after leaving a vehicle).
    void CheckReloadOnWakeUp();
    void UpdatePlayerStats();

    // List-based switching. An index outside the list gives no weapon.
    void GetWeapon(int index);
    void GetWeapon(const std::string& name);
    void InitWeapon(int index);
    void SwitchWeapon(bool right);
    bool ActivateWeaponByType(WeaponArchetype weapArchetype);
    void AddWeaponInList(Weapon* newWeapon);
    void RemoveWeaponFromList(Weapon* oldWeapon);

    void Initialization();
    void Deinitialization() override;
    // Leaving the level: the default hero puts its weapon away.
    void OnExitToMenu();

    void OnDestroy() override;

    static void Declare(engine::Declaration<WeaponController>& d);

private:
    void SetCurrentWeapon(Weapon* weapon);
    // The owner died: a blow still under way lands nothing.
    void OnOwnerDied();
    void SetAmmoTextEnabled(bool enabled) const;
    bool SlotIndexInRange(int slotIndex) const { return slotIndex >= 0 && slotIndex < static_cast<int>(WeaponSet.Slots.size()); }

    engine::Ref<Weapon> currentWeapon;
    int currentSlotIndex = 0;
    int currentWeaponIndex = 0;
    AttackTargetParameters attackTargetParameters;
    Character::CharacterController::Player* player = nullptr;
    float meleeWeaponDamageMultipler = 1.0f;
    engine::Ref<Character::HitEntity> watchedOwner;
};

} // namespace Game::Weapons
