#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

// The in-game screen; its object is the root of the HUD and of the on-screen controls.
class UIGame : public engine::Component {
public:
    // The registered screen; none before the scene registers it.
    static UIGame* Instance() { return instance.Get(); }

    // Raised when the player leaves the level for the main menu.
    static inline engine::Event<> OnExitInMenu;
    // Raised when a panel that stops the game opens, before the game pauses; its handlers save what the
    // player has.
    static inline engine::Event<> OnPausePanelOpen;

    // Raises OnPausePanelOpen, then pauses the game.
    static void Pause();
    static void Resume();

    void Awake() override { instance = this; }

    static void Declare(engine::Declaration<UIGame>&) {}

private:
    static inline engine::Ref<UIGame> instance;
};

} // namespace Game::UI
