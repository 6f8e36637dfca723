#pragma once

#include <string_view>

namespace Game {

// The player's standing with the factions. The saved standings are two paired profile arrays: the faction
// numbers and their values.
class FactionsManager {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    // Clears both saved arrays; the standings in memory are not touched.
    static void ClearPlayerRelations();
};

} // namespace Game
