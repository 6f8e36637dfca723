/*
 * Carries out the main menu's buttons. Starting anew and closing the program go through the yes/no
 * dialog, and their work sits in the delegate given to it; continuing loads at once. Both ways
 * into the game end in LoadGame.
 */
#include "src/ui/UIMenu.h"

#include "src/ui/LoadSceneController.h"
#include "src/ui/MenuPanelManager.h"
#include "src/ui/UniversalYesNoPanel.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void UIMenu::StartNewGame()
{
    // Without a dialog nothing happens, so progress is not cleared unasked.
    if (UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance())
        dialog->DisplayOffer("START A NEW GAME?", "All progress will be lost.", engine::Delegate<>::Bound(*this, [this] {
            // The saves are reset before loading starts, so the game scene does not begin with the
            // old progress.
            if (PanelManager)
                PanelManager->ResetSaves();
            LoadGame();
        }));
}

void UIMenu::ContinueGame() { LoadGame(); }

void UIMenu::CloseApplication()
{
    if (UniversalYesNoPanel* dialog = UniversalYesNoPanel::Instance())
        dialog->DisplayOffer("EXIT GAME", "Are you sure?", engine::Delegate<>::Bound(*this, [this] {
            if (PanelManager)
                PanelManager->ExitApplication();
        }));
}

void UIMenu::LoadGame()
{
    // The loading panel is opened first, to be on screen while the controller waits out its delay
    // and loads. Either step is skipped when its reference is empty.
    if (PanelManager && LoadingPanel)
        PanelManager->OpenPanel(*LoadingPanel);
    if (SceneController)
        SceneController->Load();
}

void UIMenu::Declare(engine::Declaration<UIMenu>& d)
{
    d.Field("PanelManager", &UIMenu::PanelManager)
        .Field("SceneController", &UIMenu::SceneController)
        .Field("LoadingPanel", &UIMenu::LoadingPanel)
        .Operation("StartNewGame", &UIMenu::StartNewGame)
        .Operation("ContinueGame", &UIMenu::ContinueGame)
        .Operation("CloseApplication", &UIMenu::CloseApplication);
}

ENGINE_REGISTER_TYPE(UIMenu);

} // namespace Game::UI
