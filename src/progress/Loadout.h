#pragma once

#include "src/core/serialization/TypeDescriptor.h"

#include <map>
#include <string>
#include <string_view>

namespace Game::Shop {

// What the hero carries, saved whole: the weapon item id of each weapon slot by the slot's key (0 = empty).
struct Loadout {
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";

    std::map<std::string, int> Weapons;

    // "WeaponSlot" + the slot index in decimal.
    static std::string KeyFromWeaponSlot(int slotIndex) { return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex); }

    static void Describe(Serialization::TypeDescriptor<Loadout>& d)
    {
        d.Name("Game.Shop.Loadout").Member("Weapons", &Loadout::Weapons);
    }
};

} // namespace Game::Shop
