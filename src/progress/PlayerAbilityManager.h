#pragma once

#include "engine/core/Object.h"

#include <array>

namespace Game {

class GameItemAbility;
class GameItemSkin;

// The equipped abilities per ability slot, mirrored by id in the loadout's two ability arrays.
class PlayerAbilityManager {
public:
    static inline std::array<engine::Ref<GameItemAbility>, 3> ActiveAbilities{};
    static inline std::array<engine::Ref<GameItemAbility>, 5> PasiveAbilities{};

    // Into that slot of its array (active or passive by the ability's IsActive): the one there is disabled,
    // the new one enabled, then the ids are saved. A slot outside the array changes nothing.
    static void AddAbility(GameItemAbility& ability, int slotNumber);
    // Empties the slot holding an ability of that id, disabling it; saves either way.
    static void RemoveAbility(GameItemAbility& ability);
    static bool IsAbilityAdded(const GameItemAbility& ability) { return GetSlotIndex(ability) >= 0; }
    // False when another equipped ability lists the skin among its skins.
    static bool SkinCanBeRemoved(const GameItemSkin& skin, const GameItemAbility& ability);
    // The slot of its array holding an ability of that id; -1 when none does.
    static int GetSlotIndex(const GameItemAbility& ability);
    // The first empty slot of the ability's array, else its first slot.
    static int FreeSlotFor(const GameItemAbility& ability);

    static void SaveAbilities();
    // The slots from the loadout's ids (only ability items of the catalogue).
    static void LoadAbilities();
    // Enables every equipped ability, active slots first.
    static void EnableEbilities();
};

} // namespace Game
