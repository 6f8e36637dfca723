#pragma once

#include <string_view>

namespace Game {

// The hero's stored loadout, kept whole in the profile under "Loadout".
class PlayerStoreProfile {
public:
    static constexpr std::string_view loadoutSavingKey = "Loadout";

    // Deletes the saved loadout (no save); the next start makes an empty one.
    static void ClearLoadout();
};

} // namespace Game
