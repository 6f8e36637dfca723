#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>

namespace Game::UI {

// Stands in for the main menu until it exists: its one button starts the game.
class MenuPlaceholder final : public engine::Component {
public:
    std::string gameSceneName = "Game";

    static void Declare(engine::Declaration<MenuPlaceholder>& d);

    // Loads the game scene, replacing the menu.
    void StartGame();
};

} // namespace Game::UI
