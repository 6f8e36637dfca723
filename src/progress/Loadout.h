#pragma once

#include "src/core/serialization/TypeDescriptor.h"
#include "src/progress/SkinSlot.h"

#include <map>
#include <string>
#include <string_view>

namespace Game::Shop {

// What the hero carries, saved whole: the weapon item id of each weapon slot by the slot's key, and the item
// id worn in each body and accessory slot by the slot's key (0 = empty).
struct Loadout {
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";

    std::map<std::string, int> Weapons;
    // Every wearable slot's key, empty to start with.
    std::map<std::string, int> Skin = EmptySkin();

    // "WeaponSlot" + the slot index in decimal.
    static std::string KeyFromWeaponSlot(int slotIndex) { return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex); }

    // "HeadID", "UpperLegsID" (thighs), "HatID" and so on; empty for a value outside the enumeration.
    static std::string_view KeyFromSkinSlot(SkinSlot slot);
    static std::map<std::string, int> EmptySkin();

    static void Describe(Serialization::TypeDescriptor<Loadout>& d)
    {
        d.Name("Game.Shop.Loadout").Member("Weapons", &Loadout::Weapons).Member("Skin", &Loadout::Skin);
    }
};

} // namespace Game::Shop
