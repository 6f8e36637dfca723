#pragma once

#include "src/core/Constants.h"
#include "src/core/PerRun.h"

namespace Game {

// Two values that the menu and the scene loader share for the whole run (never saved; each run starts afresh). Making the one
// instance (on first use) keeps the screen from dimming while the game runs.
class MApplication {
public:
    static MApplication& instance();

    // The level picked in the menu; 1 until something sets it.
    static int CurrentLevel();
    static void CurrentLevel(int level);
    // Set by the scene loader, read and reset by the menu when it opens.
    static Constants::MenuState MenuState();
    static void MenuState(Constants::MenuState state);

private:
    MApplication();

    PerRun<int> currentLevel{1};
    PerRun<Constants::MenuState> menuState{Constants::MenuState::None};
};

} // namespace Game
