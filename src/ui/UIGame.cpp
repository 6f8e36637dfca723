#include "src/ui/UIGame.h"

#include "src/core/GameplayUtils.h"

namespace Game::UI {

void UIGame::Pause()
{
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::Resume() { GameplayUtils::ResumeGame(); }

} // namespace Game::UI

ENGINE_REGISTER_TYPE(Game::UI::UIGame);
