/*
 * Keeps the weapon slots and their contents: which slot suits a weapon, and how an item is put in
 * or taken out. A slot holds a template, which decides whether it counts as empty, and a pooled
 * instance made from it, which is what the character carries. EquipWeapon and UnEquipWeapon change
 * both and the stored loadout, drawing the fists first if the slot was the last one chosen.
 */
#include "src/weapons/WeaponController.h"

#include "src/core/PoolManager.h"
#include "src/progress/GameItemWeapon.h"
#include "src/progress/PlayerStoreProfile.h"
#include "src/shop/ShopManager.h"
#include "src/weapons/MeleeWeapon.h"
#include "src/weapons/RangedWeapon.h"

namespace Game::Weapons {

namespace {

// The weapon template an item sells; none without one.
Weapon* TemplateOf(const GameItemWeapon& weaponItem) { return dynamic_cast<Weapon*>(weaponItem.Weapon.Get()); }

} // namespace

bool WeaponSlot::Available() const
{
    const GameItem* item = BuyToUnlock.Get();
    return !item || ShopManager::BoughtAlredy(*item);
}

void WeaponSlot::DeclareFields(engine::RecordFields<WeaponSlot>& f)
{
    f.Field("WeaponSlotType", &WeaponSlot::WeaponSlotType)
        .Field("WeaponPrefab", &WeaponSlot::WeaponPrefab)
        .Field("WeaponInstance", &WeaponSlot::WeaponInstance)
        .Field("Placeholder", &WeaponSlot::Placeholder)
        .Field("BuyToUnlock", &WeaponSlot::BuyToUnlock);
}

// Returns the template, not the carried instance, so the result is not comparable with
// CurrentWeapon.
Weapon* WeaponSet::WeaponInSlot(int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= static_cast<int>(Slots.size()))
        return nullptr;
    return Slots[static_cast<std::size_t>(slotIndex)].WeaponPrefab.Get();
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes wantedType) const
{
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == wantedType)
            return static_cast<int>(i);
    return -1;
}

// The pointer leads into Slots and is valid only until that vector is resized.
WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes wantedType)
{
    const int index = FirstSlotOfType(wantedType);
    return index < 0 ? nullptr : &Slots[static_cast<std::size_t>(index)];
}

// Stricter on type than GetEmptySlotOfTypeInt, as Universal does not match, but it does not ask
// whether the slot has been bought.
WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes wantedType)
{
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == wantedType && !slot.WeaponPrefab)
            return &slot;
    return nullptr;
}

int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes wantedType) const
{
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        // Slot order decides, not the better match: with None, Universal and Main all empty and
        // usable, a search for Main gives 1, the Universal slot.
        const bool fits = slot.WeaponSlotType == wantedType || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && !slot.WeaponPrefab && slot.Available())
            return static_cast<int>(i);
    }
    return -1;
}

void WeaponSet::DeclareFields(engine::RecordFields<WeaponSet>& f)
{
    f.Field("Slots", &WeaponSet::Slots).Field("Locked", &WeaponSet::Locked);
}

WeaponSlotTypes WeaponController::GetTargetSlot(const Weapon& incWeapon)
{
    switch (incWeapon.Type) {
    case WeaponTypes::None:
        return WeaponSlotTypes::None;
    case WeaponTypes::Melee:
        return WeaponSlotTypes::Melee;
    case WeaponTypes::Pistol:
    case WeaponTypes::SMG:
        return WeaponSlotTypes::Additional;
    case WeaponTypes::Rifle:
    case WeaponTypes::Shotgun:
        return WeaponSlotTypes::Main;
    case WeaponTypes::Heavy:
        return WeaponSlotTypes::Heavy;
    }
    // Reached only by a type without a case above.
    return WeaponSlotTypes::Universal;
}

int WeaponController::EmptySlotFor(const GameItemWeapon& weaponItem) const
{
    const Weapon* weapon = TemplateOf(weaponItem);
    return weapon ? WeaponSet.GetEmptySlotOfTypeInt(GetTargetSlot(*weapon)) : -1;
}

// Unlike EmptySlotFor, this counts filled and unbought slots and ignores Universal ones; -1 also
// stands for an item without a weapon template.
int WeaponController::FirstSlotFor(const GameItemWeapon& weaponItem) const
{
    const Weapon* weapon = TemplateOf(weaponItem);
    return weapon ? WeaponSet.FirstSlotOfType(GetTargetSlot(*weapon)) : -1;
}

int WeaponController::EquipWeapon(const GameItemWeapon& weaponItem, int slotIndex, bool temporary)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return -1;
    std::map<std::string, int>& loadout = PlayerStoreProfile::CurrentLoadout.Weapons;
    const std::string key = Shop::Loadout::KeyFromWeaponSlot(slotIndex);
    // The fists are drawn before the slot's instance goes back to the pool below; otherwise the
    // pool would receive a weapon still in hand with its handlers attached.
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    const auto previous = loadout.find(key);
    // The old id is copied out before the next line overwrites it. An emptied slot has 0 stored,
    // so it reads the same as one with no entry.
    const int result = previous == loadout.end() ? 0 : previous->second;
    loadout[key] = weaponItem.ID;
    WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponPrefab = TemplateOf(weaponItem);
    UpdateWeaponSlotPlaceholder(slotIndex);
    Weapon* instance = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)].WeaponInstance.Get();
    // Written for both kinds of equip, since a pooled instance can still carry the setting of an
    // earlier use.
    if (auto* ranged = dynamic_cast<RangedWeapon*>(instance))
        ranged->IsFiniteAmmo = !temporary;
    // A new melee instance has not had the hero's attack speed yet.
    if (dynamic_cast<MeleeWeapon*>(instance))
        UpdatePlayerStats();
    if (!temporary)
        PlayerStoreProfile::SaveLoadout();
    return result;
}

void WeaponController::UnEquipWeapon(int slotIndex)
{
    if (WeaponSet.Locked || !SlotIndexInRange(slotIndex))
        return;
    if (slotIndex == currentSlotIndex)
        ActivateFists();
    PlayerStoreProfile::CurrentLoadout.Weapons[Shop::Loadout::KeyFromWeaponSlot(slotIndex)] = 0;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    slot.WeaponPrefab = nullptr;
    if (Weapon* instance = slot.WeaponInstance.Get())
        GlobalComponent::PoolManager::Instance().ReturnToPool(instance);
    // Keeping the reference would let a later UpdateWeaponSlotPlaceholder return the same instance
    // a second time.
    slot.WeaponInstance = nullptr;
    PlayerStoreProfile::SaveLoadout();
}

void WeaponController::UpdateWeaponSlotPlaceholder(int slotIndex)
{
    if (!SlotIndexInRange(slotIndex))
        return;
    WeaponSlot& slot = WeaponSet.Slots[static_cast<std::size_t>(slotIndex)];
    auto& pool = GlobalComponent::PoolManager::Instance();
    if (Weapon* old = slot.WeaponInstance.Get())
        pool.ReturnToPool(old);
    // Cleared before the template test, so a slot without a template ends up with no instance.
    slot.WeaponInstance = nullptr;
    Weapon* prefab = slot.WeaponPrefab.Get();
    if (!prefab)
        return;
    Weapon* instance = pool.GetFromPool<Weapon>(*prefab);
    engine::Transform& t = instance->transform();
    // Without a placeholder the weapon hangs on the controller's own object. The local values are
    // set after the parent because they are relative to it, and a reused instance may bring others
    // along.
    t.SetParent(slot.Placeholder ? &slot.Placeholder->transform() : &transform(), false);
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    t.SetLocalScale(engine::Vector3::One());
    slot.WeaponInstance = instance;
    // It stays inactive until InitWeapon takes it in hand.
    instance->gameObject().SetActive(false);
}

} // namespace Game::Weapons
