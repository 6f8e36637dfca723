#pragma once

#include "src/progress/Loadout.h"

#include <string_view>

namespace Game {

// The hero's stored loadout, kept whole in the profile under "Loadout".
class PlayerStoreProfile {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // The live loadout every part of the game reads and writes.
    static inline Shop::Loadout CurrentLoadout;

    // Reads the stored loadout. Nothing stored: "Cant find saved loadout. Creating new one." and an empty
    // loadout. A stored one that does not read is replaced by an empty one, and one that reads with faults is
    // mended, each with one line.
    static void LoadLoadout();
    // Stores CurrentLoadout whole.
    static void SaveLoadout();
    // Deletes the saved loadout (no save); the next start makes an empty one.
    static void ClearLoadout();
};

} // namespace Game
