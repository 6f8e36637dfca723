#pragma once

#include "engine/core/GameObject.h"
#include "src/progress/SkinSlot.h"

#include <string>
#include <vector>

namespace Game {

class GameItem;
class GameItemAbility;
class GameItemPowerUp;
class GameItemSkin;
class GameItemWeapon;
class StuffHelper;
class UpgradeList;

// Applies items to the hero: the one entry point through which the shop equips, uses or toggles any item, and
// the re-equipping of the saved loadout when the city starts. Every change is saved in the loadout.
class StuffManager : public engine::Component {
public:
    // The power-ups running now; emptied when the manager goes with its scene.
    static inline std::vector<GameItemPowerUp*> ActivePowerUps;

    // The registered manager, else the one in the open scenes (kept); none when there is none.
    static StuffManager* Instance();

    // The outfit points of the default hero and of its ragdoll; none without a hero.
    StuffHelper* CurrentHelper() const;
    StuffHelper* CurrentHelperRagdoll() const;

    // Registers, reads the saved loadout and equips all of it.
    void Init();

    // Applies any item: with `equipOnly` it is put on; without, the press toggles weapons, abilities and
    // power-ups off when they are on. No item: only the stats are counted again. Saves the loadout.
    void EquipItem(GameItem* item, bool equipOnly);
    // Into that slot of the default hero's weapon set; a press (no `equipOnly`) on the slot the weapon is in
    // takes it off, into another slot moves it.
    void EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    void EquipAbility(GameItemAbility& ability, int slotIndex);
    void UnequipAbility(GameItemAbility& ability, bool withSkin);
    // Wears the skin in all its slots, taking off first what else is worn there.
    void EquipSkin(GameItemSkin& skin, bool withoutUpdate);
    void UnequipSkin(GameItemSkin& skin, bool withAbility, bool withoutUpdate);

    // Whether a bought (`onBuy`) or given item is put on at once: clothes and accessories always, a bought
    // weapon always, a given weapon when a free slot of its type is open.
    bool CanEquipInstantly(const GameItem& item, bool onBuy) const;
    bool AlredyEquiped(const GameItem& item) const;
    // The key of the weapon or skin slot holding the item; empty for the other kinds.
    bool AlredyEquiped(const GameItem& item, std::string& key) const;
    // The bonuses of the worn items into the stat table, each item once.
    void CalculateBonusStats(UpgradeList& upgradeValues) const;
    // The saved loadout onto the hero.
    void EquipAll();

    bool SkinSlotIsEmpty(SkinSlot slot) const { return IDInSkinSlot(slot) == 0; }
    bool WeaponSlotIsEmpty(int slotIndex) const;
    // The item id the current loadout keeps for the slot, 0 when empty.
    int IDInSkinSlot(SkinSlot slot) const;
    // The catalogue's item worn in the slot; none when the slot is empty, the id is not in the catalogue or
    // there is no catalogue.
    GameItem* ItemInSkinSlot(SkinSlot slot) const;

    void Awake() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<StuffManager>&) {}

private:
    void ProceedWeapon(GameItem& item, bool equipOnly);
    void ProceedPatronContainer(GameItem& item);
    void ProceedSkin(GameItem& item, bool equipOnly);
    void ProceedAbility(GameItem& item);
    void ProceedPack(GameItem& item);
    void ProceedBonus(GameItem& item);
    void ProceedPowerUp(GameItem& item, bool equipOnly);
    void ProceedVehicle(GameItem& item);
    void ProceedHealth(GameItem& item);
    void ProceedBodyArmor(GameItem& item);
    // The counted bonuses reach the current hero's stats.
    void UpdateHeroStats() const;
    // The slot a weapon takes when the player equips it in the open shop: the first free one of its type,
    // else that type's first.
    int ShopSlotFor(const GameItemWeapon& weaponItem) const;

    static inline engine::Ref<StuffManager> instance;
};

} // namespace Game
