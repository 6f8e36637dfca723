#pragma once

namespace Game {

// The steps of a new game's progress reset, in the order they run. Each subsystem that keeps progress in the
// profile registers the step that clears its own keys, so the profile calls back what registered and knows
// nothing above it.
enum class ProgressResetStep {
    StatKeys,        // upgrade points per stat
    WeaponKeys,      // weapons by name
    QwestKeys,       // quest states and the arrow
    TrainingFlag,    // the skipped training
    BoughtItems,     // the shop's bought-item tables
    Loadout,         // the equipped weapons
    PlayerRelations, // the factions' standing towards the player
    PlayerInfo,      // money, gems, experience and levels (the lifetime totals stay)
    Garage,          // the main vehicle
    Properties,      // the bought properties
};

class ProgressReset {
public:
    using Action = void (*)();

    // Made at namespace scope in the owner's source file: registers the step before the game starts.
    //     const ProgressReset::Registration reset{ProgressResetStep::Loadout, &PlayerStoreProfile::ClearLoadout};
    struct Registration {
        Registration(ProgressResetStep step, Action action);
    };

    // Runs every registered step in step order (steps registered more than once in registration order).
    static void Run();
};

} // namespace Game
