#pragma once

#include "src/core/serialization/TypeDescriptor.h"
#include "src/progress/SkinSlot.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Shop {

// What the hero carries, saved whole: the weapon item id of each weapon slot by the slot's key, the item id
// worn in each body and accessory slot by the slot's key, and the ability item ids of the active and passive
// ability slots (0 = empty everywhere).
struct Loadout {
    static constexpr std::string_view WeaponsKeyPrefix = "WeaponSlot";
    static constexpr int fromBase = 10; // the number base of the slot index in a weapon key
    static constexpr std::size_t ActiveSuperpowersCount = 3;
    static constexpr std::size_t PasiveSuperpowersCount = 5;

    std::map<std::string, int> Weapons;
    // Every wearable slot's key, empty to start with.
    std::map<std::string, int> Skin = EmptySkin();
    std::vector<int> ActiveSuperpowers = std::vector<int>(ActiveSuperpowersCount, 0);
    std::vector<int> PasiveSuperpowers = std::vector<int>(PasiveSuperpowersCount, 0);

    // "WeaponSlot" + the slot index in decimal.
    static std::string KeyFromWeaponSlot(int slotIndex) { return std::string(WeaponsKeyPrefix) + std::to_string(slotIndex); }
    // The slot index of a weapon key; none for a key that is not "WeaponSlot" + a decimal number.
    static std::optional<int> WeaponSlotFromKey(std::string_view key);

    // "HeadID", "UpperLegsID" (thighs), "HatID" and so on; empty for a value outside the enumeration.
    static std::string_view KeyFromSkinSlot(SkinSlot slot);
    // The slot of a skin key; none for a key that names no slot.
    static std::optional<SkinSlot> SkinSlotFromKey(std::string_view key);
    static std::map<std::string, int> EmptySkin();

    // Every id: the skin values, then the weapon values.
    std::vector<int> AllValues() const;
    // The distinct non-zero skin ids, in key order.
    std::vector<int> GetEquipedSkinIDs() const;

    // Mends what a loadout read from outside may hold: missing skin keys get 0 and unknown ones go, ability
    // arrays are cut or padded with 0 to their lengths, and a weapon in two slots stays in the first of them.
    // What was mended, one phrase each; empty when nothing was.
    std::vector<std::string> Repair();

    static void Describe(Serialization::TypeDescriptor<Loadout>& d)
    {
        d.Name("Game.Shop.Loadout")
            .Member("Weapons", &Loadout::Weapons)
            .Member("Skin", &Loadout::Skin)
            .Member("ActiveSuperpowers", &Loadout::ActiveSuperpowers)
            .Member("PasiveSuperpowers", &Loadout::PasiveSuperpowers);
    }
};

} // namespace Game::Shop
