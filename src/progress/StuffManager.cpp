/*
 * Applies an item to the hero according to its type and keeps the loadout in step. EquipItem picks
 * a handler, the handler casts the item to its own class and acts on the weapon set, worn skins,
 * abilities, shop or player values, and then the bonuses are counted again and the loadout is
 * saved. What is worn is kept in the static PlayerStoreProfile::CurrentLoadout, so it must be
 * loaded before EquipAll runs. Putting on an ability puts on its skins, and taking off either can
 * take off the other, with a flag that stops the two from calling each other without end.
 */
#include "src/progress/StuffManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeOf.h"
#include "src/progress/AmmoReserves.h"
#include "src/progress/GameItemAmmo.h"
#include "src/progress/GameItemKinds.h"
#include "src/progress/GameItemSkins.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/IHeroEquipment.h"
#include "src/progress/ItemShop.h"
#include "src/progress/ItemsManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerAbilityManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/progress/StatsManager.h"

#include <algorithm>
#include <map>

namespace Game {

namespace {
IWeaponLoadout* HeroWeapons()
{
    // Looked up again on each call and not kept, so the answer follows the current hero. Callers
    // must handle null, which stands for no hero equipment or no weapon set.
    const IHeroEquipment* heroes = IHeroEquipment::Current();
    return heroes ? heroes->DefaultWeaponLoadout() : nullptr;
}

// The item as its handler's class, or none with the handler's warning.
template <typename T>
T* As(GameItem& item, const char* kind)
{
    auto* typed = dynamic_cast<T*>(&item);
    if (!typed)
        engine::Log::Warning("Trying to proceed unknown item as {}.", kind);
    return typed;
}

void RefreshShop()
{
    if (IItemShop* shop = IItemShop::Current())
        shop->UpdateInfo();
}

bool ShopOpen()
{
    const IItemShop* shop = IItemShop::Current();
    return shop && shop->ScreenOpen();
}

// The Skin entries worn by the item.
bool Wears(const std::map<std::string, int>& slots, int id, std::string& key)
{
    // Entries are tried in key order, so an item that fills several slots reports the key that
    // sorts first. Without a match `key` keeps what it held.
    for (const auto& [slotKey, worn] : slots)
        if (worn == id) {
            key = slotKey;
            return true;
        }
    return false;
}
} // namespace

StuffManager* StuffManager::Instance()
{
    // The scene is searched only while no manager is registered, and what it finds is kept for
    // later calls.
    if (!instance)
        instance = engine::FindObjectOfType<StuffManager>();
    return instance.Get();
}

void StuffManager::Awake() { instance = this; }

// The list is static and would otherwise keep its pointers after this manager is gone. Clearing it
// does not call Deactivate on the power-ups.
void StuffManager::OnDestroy() { ActivePowerUps.clear(); }

StuffHelper* StuffManager::CurrentHelper() const
{
    const IHeroEquipment* heroes = IHeroEquipment::Current();
    return heroes ? heroes->DefaultStuffHelper() : nullptr;
}

StuffHelper* StuffManager::CurrentHelperRagdoll() const
{
    const IHeroEquipment* heroes = IHeroEquipment::Current();
    return heroes ? heroes->DefaultRagdollStuffHelper() : nullptr;
}

void StuffManager::Init()
{
    instance = this;
    // EquipAll reads CurrentLoadout, so the stored loadout has to be in place before it runs.
    PlayerStoreProfile::LoadLoadout();
    EquipAll();
}

void StuffManager::EquipItem(GameItem* item, bool equipOnly)
{
    // A null item also arrives from EquipAll when an id has no item in the catalogue. The loadout
    // is unchanged in that case, so nothing is saved.
    if (!item) {
        UpdateHeroStats();
        return;
    }
    switch (item->Type) {
    case ItemsTypes::Weapon:
        ProceedWeapon(*item, equipOnly);
        break;
    case ItemsTypes::PatronContainer:
        ProceedPatronContainer(*item);
        break;
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory:
        ProceedSkin(*item, equipOnly);
        break;
    case ItemsTypes::Ability:
        ProceedAbility(*item);
        break;
    case ItemsTypes::Pack:
        ProceedPack(*item);
        break;
    case ItemsTypes::Bonus:
    case ItemsTypes::Money:
        ProceedBonus(*item);
        break;
    case ItemsTypes::PowerUp:
        ProceedPowerUp(*item, false);
        break;
    case ItemsTypes::Vehicle:
        ProceedVehicle(*item);
        break;
    case ItemsTypes::HealthKit:
        ProceedHealth(*item);
        break;
    case ItemsTypes::BodyArmor:
        ProceedBodyArmor(*item);
        break;
    case ItemsTypes::Property:
    case ItemsTypes::None:
        engine::Log::Error("Unknown item type");
        break;
    }
    // The handlers may have changed which skins are worn, so the bonuses are counted only after
    // they finish.
    UpdateHeroStats();
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UpdateHeroStats() const
{
    IHeroEquipment* heroes = IHeroEquipment::Current();
    if (!heroes)
        return;
    // The bonuses go into the table before the hero's own update, so that the update can work with
    // the new values.
    if (StatsManager* stats = heroes->HeroStats(); stats && stats->upgradeValues)
        CalculateBonusStats(*stats->upgradeValues);
    heroes->UpdateHeroStats();
}

void StuffManager::ProceedWeapon(GameItem& item, bool equipOnly)
{
    auto* weaponItem = As<GameItemWeapon>(item, "weapon");
    if (!weaponItem)
        return;
    // The weapon is already in a slot, and `key` now names it. A press takes it off from there,
    // while `equipOnly` leaves it as it is.
    if (std::string key; AlredyEquiped(item, key)) {
        if (!equipOnly)
            UnequipWeapon(key);
        return;
    }
    IWeaponLoadout* controller = HeroWeapons();
    if (!controller || !weaponItem->Weapon)
        return;
    // With the shop closed the weapon only goes into an empty slot of its type, so a weapon in use
    // is never pushed out. Saving is left to EquipItem, which does it once this returns.
    if (!ShopOpen()) {
        if (!CanEquipInstantly(item, false))
            return;
        if (const int slot = controller->EmptySlotFor(*weaponItem); slot >= 0)
            controller->EquipWeapon(*weaponItem, slot, false);
        return;
    }
    // The open shop asks for the slot; without its dialog the weapon takes the slot it would be offered first.
    IItemShop* shop = IItemShop::Current();
    // When the dialog opens, this press ends here without equipping anything.
    if (shop && shop->OpenDialogPanel(item))
        return;
    // No free slot is needed here: with all of the type's slots taken, the weapon goes to the
    // first of them. A result of -1 means no slot was found.
    if (const int slot = ShopSlotFor(*weaponItem); slot >= 0)
        EquipWeapon(weaponItem, slot, false);
}

int StuffManager::ShopSlotFor(const GameItemWeapon& weaponItem) const
{
    const IWeaponLoadout* controller = HeroWeapons();
    if (!controller || !weaponItem.Weapon)
        return -1;
    const int empty = controller->EmptySlotFor(weaponItem);
    // If slot 3 is free the answer is 3. If EmptySlotFor gives a negative number, the first slot
    // of the type is used, even though it is occupied.
    return empty >= 0 ? empty : controller->FirstSlotFor(weaponItem);
}

void StuffManager::EquipWeapon(GameItemWeapon* weaponItem, int slotIndex, bool equipOnly)
{
    IWeaponLoadout* controller = HeroWeapons();
    if (!weaponItem || !controller)
        return;
    // A press on a weapon already worn first takes it out of its slot. In slot 2 and pressed for
    // 2, it is taken off and the method ends; pressed for 4, it leaves 2 and is then put into 4,
    // so it never sits in both.
    if (std::string key; !equipOnly && AlredyEquiped(*weaponItem, key)) {
        const std::optional<int> current = Shop::Loadout::WeaponSlotFromKey(key);
        if (current)
            controller->UnEquipWeapon(*current);
        // A key that names no weapon slot leaves `current` without a value, which equals no slot
        // number, so the weapon goes on to be equipped.
        if (current == slotIndex) {
            RefreshShop();
            return;
        }
    }
    controller->EquipWeapon(*weaponItem, slotIndex, false);
    // EquipAll passes `equipOnly` while it puts the saved weapons back, where the loadout needs no
    // new save and the shop no refresh.
    if (!equipOnly) {
        PlayerStoreProfile::SaveLoadout();
        RefreshShop();
    }
}

void StuffManager::UnequipWeapon(const std::string& slotKey)
{
    if (IWeaponLoadout* controller = HeroWeapons())
        if (const std::optional<int> slot = Shop::Loadout::WeaponSlotFromKey(slotKey))
            controller->UnEquipWeapon(*slot);
    // The refresh and the save run even when the key names no weapon slot or there is no weapon
    // set.
    RefreshShop();
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::ProceedPatronContainer(GameItem& item)
{
    if (auto* ammo = As<GameItemAmmo>(item, "ammo"))
        if (IAmmoReserves* reserves = IAmmoReserves::Find())
            reserves->UpdateAmmo(ammo->AmmoType);
}

void StuffManager::ProceedSkin(GameItem& item, bool equipOnly)
{
    auto* skin = As<GameItemSkin>(item, "skin");
    if (!skin)
        return;
    // A skin counts as worn if its id stands in any slot of the loadout. A press takes it off, and
    // `equipOnly` keeps it on.
    if (AlredyEquiped(item)) {
        if (!equipOnly)
            UnequipSkin(*skin, true, false);
        return;
    }
    EquipSkin(*skin, false);
}

void StuffManager::EquipSkin(GameItemSkin& skin, bool /*withoutUpdate: the outfit is drawn from the loadout*/)
{
    std::map<std::string, int>& worn = PlayerStoreProfile::CurrentLoadout.Skin;
    // Whatever else is worn in these slots is taken off whole. If a suit fills Body and Arms and
    // the new skin needs only Body, the suit leaves Arms as well, so no half of it stays behind.
    // The skin itself is passed over, so wearing it again does not strip it.
    for (SkinSlot slot : skin.OccupiedSlots)
        if (GameItem* other = ItemInSkinSlot(slot); other && other != &skin)
            if (auto* otherSkin = dynamic_cast<GameItemSkin*>(other))
                UnequipSkin(*otherSkin, true, true);
    // This must follow the loop above, because UnequipSkin writes 0 into every slot of the item it
    // takes off, including the ones shared with this skin.
    for (SkinSlot slot : skin.OccupiedSlots)
        worn[std::string(Shop::Loadout::KeyFromSkinSlot(slot))] = skin.ID;
    // Related accessories go through the same steps and so push out what is worn in their own
    // slots. If a related item is itself clothes, its accessories follow too, so the relations
    // must not form a circle.
    if (auto* clothes = dynamic_cast<GameItemClothes*>(&skin))
        for (const engine::Ref<GameItemSkin>& accessory : clothes->RelatedAccesories)
            if (accessory)
                EquipSkin(*accessory, true);
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::UnequipSkin(GameItemSkin& skin, bool withAbility, bool /*withoutUpdate*/)
{
    std::map<std::string, int>& worn = PlayerStoreProfile::CurrentLoadout.Skin;
    // The entry is set to 0 rather than erased; IDInSkinSlot reads both as an empty slot.
    for (SkinSlot slot : skin.OccupiedSlots)
        worn[std::string(Shop::Loadout::KeyFromSkinSlot(slot))] = 0;
    if (auto* clothes = dynamic_cast<GameItemClothes*>(&skin))
        for (const engine::Ref<GameItemSkin>& accessory : clothes->RelatedAccesories)
            if (accessory)
                UnequipSkin(*accessory, true, true);
    // The ability is removed with `withSkin` false. With true it would come back to take off its
    // skins, this one among them, and the two methods could call each other again.
    if (withAbility)
        for (const engine::Ref<GameItemAbility>& ability : skin.RelatedAbilitys)
            if (ability)
                UnequipAbility(*ability, false);
    PlayerStoreProfile::SaveLoadout();
}

void StuffManager::ProceedAbility(GameItem& item)
{
    auto* ability = As<GameItemAbility>(item, "ability");
    if (!ability)
        return;
    // An ability that is already added is taken off together with its skins, so a second press
    // undoes the first.
    if (PlayerAbilityManager::IsAbilityAdded(*ability)) {
        UnequipAbility(*ability, true);
        return;
    }
    // The open shop asks for the slot; without its dialog the ability takes the first free one.
    IItemShop* shop = IItemShop::Current();
    if (!shop || !shop->OpenDialogPanel(item))
        EquipAbility(*ability, PlayerAbilityManager::FreeSlotFor(*ability));
}

void StuffManager::EquipAbility(GameItemAbility& ability, int slotIndex)
{
    PlayerAbilityManager::AddAbility(ability, slotIndex);
    // Each skin can push out others from its slots, and the abilities tied to those are then
    // removed as well.
    for (const engine::Ref<GameItemSkin>& skin : ability.RelatedSkins)
        if (skin)
            EquipSkin(*skin, false);
}

void StuffManager::UnequipAbility(GameItemAbility& ability, bool withSkin)
{
    PlayerAbilityManager::RemoveAbility(ability);
    if (withSkin)
        for (const engine::Ref<GameItemSkin>& skin : ability.RelatedSkins)
            if (skin && PlayerAbilityManager::SkinCanBeRemoved(*skin, ability))
                UnequipSkin(*skin, false, false);
}

void StuffManager::ProceedPack(GameItem& item)
{
    auto* pack = As<GameItemPack>(item, "ItemPack");
    IItemShop* shop = IItemShop::Current();
    // The contents are handed out through the shop, so without one the pack gives nothing.
    if (!pack || !shop)
        return;
    for (const engine::Ref<GameItem>& packed : pack->PackedItems)
        if (packed)
            shop->Give(*packed, false);
}

void StuffManager::ProceedBonus(GameItem& item)
{
    auto* bonus = As<GameItemBonus>(item, "bonus");
    if (!bonus || !PlayerInfoManager::InstanceExists())
        return;
    switch (bonus->BonusType) {
    case BonusTypes::VIP:
        // The level is only ever raised: at level 3 a bonus of 2 changes nothing, and a bonus of 5
        // sets 5.
        if (bonus->BonusValue > PlayerInfoManager::VipLevel())
            PlayerInfoManager::SetVipLevel(bonus->BonusValue);
        break;
    case BonusTypes::Money:
        PlayerInfoManager::Instance().ChangeInfoValue(PlayerInfoType::Money, bonus->BonusValue, false);
        break;
    case BonusTypes::EXP:
        if (LevelManager::InstanceExists())
            LevelManager::Instance().AddExperience(bonus->BonusValue, false);
        break;
    case BonusTypes::WeaponSlot:
        break;
    }
}

void StuffManager::ProceedPowerUp(GameItem& item, bool equipOnly)
{
    auto* powerUp = As<GameItemPowerUp>(item, "PowerUp");
    if (!powerUp)
        return;
    // `equipOnly` activates the power-up even if it is already running; otherwise the call
    // switches it on or off.
    if (equipOnly || !powerUp->IsActive())
        powerUp->Activate();
    else
        powerUp->Deactivate();
}

void StuffManager::ProceedVehicle(GameItem& item)
{
    auto* vehicle = As<GameItemVehicle>(item, "vehicle");
    if (!vehicle)
        return;
    if (IItemShop* shop = IItemShop::Current())
        shop->SetMainVehicle(*vehicle);
    else
        engine::Log::Warning("StuffManager: no shop keeps the garage; {} is not made the main vehicle", item.ID);
}

void StuffManager::ProceedHealth(GameItem& item) { As<GameItemHealth>(item, "health"); }

void StuffManager::ProceedBodyArmor(GameItem& item) { As<GameItemBodyArmor>(item, "body armor"); }

bool StuffManager::CanEquipInstantly(const GameItem& item, bool onBuy) const
{
    switch (item.Type) {
    case ItemsTypes::Clothes:
    case ItemsTypes::Accessory:
        return true;
    case ItemsTypes::Weapon: {
        if (onBuy)
            return true;
        const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(&item);
        const IWeaponLoadout* controller = HeroWeapons();
        if (!weaponItem || !weaponItem->Weapon || !controller)
            return false;
        return controller->EmptySlotFor(*weaponItem) >= 0;
    }
    default:
        return false;
    }
}

bool StuffManager::AlredyEquiped(const GameItem& item) const
{
    std::string key;
    return AlredyEquiped(item, key);
}

bool StuffManager::AlredyEquiped(const GameItem& item, std::string& key) const
{
    // Cleared first, so the kinds answered below without a slot leave an empty key and not the
    // caller's old text.
    key.clear();
    // Power-ups, vehicles and abilities are judged by their own state and return before the id
    // search, which covers only the weapon and skin slots.
    if (const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(&item))
        return powerUp->IsActive();
    if (const auto* vehicle = dynamic_cast<const GameItemVehicle*>(&item))
        return IItemShop::Current() && IItemShop::Current()->IsMainVehicle(*vehicle);
    if (const auto* ability = dynamic_cast<const GameItemAbility*>(&item))
        return PlayerAbilityManager::IsAbilityAdded(*ability);
    const Shop::Loadout& loadout = PlayerStoreProfile::CurrentLoadout;
    // Weapons are searched first, and the skin search is skipped after a match, so `key` holds the
    // slot that was found.
    return Wears(loadout.Weapons, item.ID, key) || Wears(loadout.Skin, item.ID, key);
}

void StuffManager::CalculateBonusStats(UpgradeList& upgradeValues) const
{
    // The bonuses are added up below, so without this reset a bonus of 5 would become 10 at the
    // second count. It comes before the catalogue check, so with no catalogue the bonuses are zero
    // and not left over.
    upgradeValues.ResetBonusValues();
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue)
        return;
    // Ids that lead to no skin in the catalogue, and attributes whose stat has no entry in the
    // table, add nothing.
    for (int id : PlayerStoreProfile::CurrentLoadout.GetEquipedSkinIDs())
        if (const auto* skin = dynamic_cast<const GameItemSkin*>(catalogue->GetItem(id)))
            for (const StatAttribute& attribute : skin->StatAttributes)
                if (StatsMas* stat = upgradeValues.GetStatMas(attribute.StatType()))
                    stat->bonusvalue += attribute.GetStatValue();
}

void StuffManager::EquipAll()
{
    // Without a hero that has an outfit helper nothing is put on, weapons included.
    if (!CurrentHelper())
        return;
    ItemsManager* catalogue = ItemsManager::Instance();
    if (!catalogue)
        return;
    // Worked from a copy, so the loop goes by the saved slots even if equipping changes the
    // loadout meanwhile.
    const std::map<std::string, int> weapons = PlayerStoreProfile::CurrentLoadout.Weapons;
    for (const auto& [key, id] : weapons)
        if (const std::optional<int> slot = Shop::Loadout::WeaponSlotFromKey(key); slot && id != 0)
            EquipWeapon(dynamic_cast<GameItemWeapon*>(catalogue->GetItem(id)), *slot, true);
    const std::map<std::string, int> skins = PlayerStoreProfile::CurrentLoadout.Skin;
    for (const auto& [key, id] : skins)
        EquipItem(catalogue->GetItem(id), true);
    UpdateHeroStats();
}

bool StuffManager::WeaponSlotIsEmpty(int slotIndex) const
{
    const IWeaponLoadout* controller = HeroWeapons();
    // With no weapon set every slot counts as empty.
    return !controller || controller->WeaponSlotIsEmpty(slotIndex);
}

int StuffManager::IDInSkinSlot(SkinSlot slot) const
{
    const auto& skin = PlayerStoreProfile::CurrentLoadout.Skin;
    const auto found = skin.find(std::string(Shop::Loadout::KeyFromSkinSlot(slot)));
    // A slot that was never written has no entry and reads as 0, the same as one that was cleared.
    return found == skin.end() ? 0 : found->second;
}

GameItem* StuffManager::ItemInSkinSlot(SkinSlot slot) const
{
    const int id = IDInSkinSlot(slot);
    // The id 0 marks an empty slot and is answered before the catalogue is asked.
    if (id == 0)
        return nullptr;
    ItemsManager* catalogue = ItemsManager::Instance();
    return catalogue ? catalogue->GetItem(id) : nullptr;
}

ENGINE_REGISTER_TYPE(Game::StuffManager);

} // namespace Game
