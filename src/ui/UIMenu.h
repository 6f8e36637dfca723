#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Game::UI {

class LoadSceneController;
class MenuPanelManager;

// The main menu's buttons: a new game (after its question the progress is cleared and the city loads behind
// the loading panel), the saved game, and quitting after its question.
class UIMenu final : public engine::Component {
public:
    engine::Ref<MenuPanelManager> PanelManager;
    engine::Ref<LoadSceneController> SceneController;
    engine::Ref<engine::Animator> LoadingPanel;

    void StartNewGame();
    // The saved game goes on: the city loads without a reset.
    void ContinueGame();
    void CloseApplication();

    static void Declare(engine::Declaration<UIMenu>& d);

private:
    void LoadGame();
};

} // namespace Game::UI
