/*
 * Shows and hides the shop's screen object, with the game paused for as long as it is up. The
 * screen's own active state is the only record of open or closed, so a repeated Open or Close
 * returns before it pauses or resumes again.
 */
#include "src/shop/ShopPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "src/shop/ShopManager.h"
#include "src/ui/UIGame.h"

namespace Game {

void ShopPanel::Open()
{
    engine::GameObject* screen = Screen.Get();
    if (!screen || screen->ActiveSelf())
        return;
    UI::UIGame::Pause();
    screen->SetActive(true);
    if (ShopManager* shop = ShopManager::Instance())
        shop->Enable();
}

void ShopPanel::Close()
{
    engine::GameObject* screen = Screen.Get();
    if (!screen || !screen->ActiveSelf())
        return;
    // The dialog is closed before the shop is disabled and while the screen is still active.
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->CloseDialogPanel();
        shop->Disable();
    }
    screen->SetActive(false);
    UI::UIGame::Resume();
}

void ShopPanel::Toggle()
{
    if (Screen && Screen->ActiveSelf())
        Close();
    else
        Open();
}

void ShopPanel::Declare(engine::Declaration<ShopPanel>& d)
{
    d.Field("Screen", &ShopPanel::Screen)
        .Operation("Open", &ShopPanel::Open)
        .Operation("Close", &ShopPanel::Close)
        .Operation("Toggle", &ShopPanel::Toggle);
}

ENGINE_REGISTER_TYPE(Game::ShopPanel);

} // namespace Game
