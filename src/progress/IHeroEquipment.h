#pragma once

#include "src/core/CurrentProvider.h"

namespace Game {

class GameItemWeapon;
class StatsManager;
class StuffHelper;

// The default hero's weapon slots as the items fill them; the hero's weapon controller answers.
class IWeaponLoadout {
public:
    // The first empty slot of the kind the item's weapon takes, else -1; the first slot of that kind, else -1.
    // An item without a weapon takes no slot.
    virtual int EmptySlotFor(const GameItemWeapon& weaponItem) const = 0;
    virtual int FirstSlotFor(const GameItemWeapon& weaponItem) const = 0;
    virtual bool WeaponSlotIsEmpty(int targetSlotIndex) const = 0;
    // Puts the item's weapon into the slot (saved unless `temporary`); the id of the item that was there, 0 for
    // none, -1 when refused.
    virtual int EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary) = 0;
    virtual void UnEquipWeapon(int slotIndex) = 0;
    // Takes the slot's weapon in hand.
    virtual void ChooseSlot(int slotIndex) = 0;
    // While the set is locked, equipping into it is refused.
    virtual void LockWeponSet() = 0;
    virtual void UnlockWeponSet() = 0;
    // The weapon in hand is put away (leaving the game).
    virtual void Deinitialization() = 0;

protected:
    ~IWeaponLoadout() = default;
};

// The heroes as the items and the quests reach them, from below the hero's own subsystem: the default hero's
// outfit points and weapon slots, whether he is in play, and the stats of the hero in play. The player manager sets itself as the current one
// when it wakes.
class IHeroEquipment : public CurrentProvider<IHeroEquipment> {
public:
    virtual StuffHelper* DefaultStuffHelper() const = 0;
    virtual StuffHelper* DefaultRagdollStuffHelper() const = 0;
    virtual IWeaponLoadout* DefaultWeaponLoadout() const = 0;
    // The default hero is the one in play (no other hero is switched in).
    virtual bool DefaultHeroInPlay() const = 0;
    // The stat table of the hero in play, none without a hero; his stats counted again from it.
    virtual StatsManager* HeroStats() const = 0;
    virtual void UpdateHeroStats() = 0;

protected:
    ~IHeroEquipment() = default;
};

} // namespace Game
