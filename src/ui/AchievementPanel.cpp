/*
 * Closes the achievement toast by clearing the animator flag it shares with the menu panels.
 */
#include "src/ui/AchievementPanel.h"

#include "src/ui/MenuPanelManager.h"

#include "engine/core/TypeOf.h"

namespace Game::UI {

void AchievementPanel::Resume()
{
    // An animator that is not initialized or has no controller is left alone.
    if (AchievementAnimator && AchievementAnimator->IsInitialized() && AchievementAnimator->HasController())
        AchievementAnimator->SetBool(MenuPanelManager::AnimKey, false);
}

void AchievementPanel::Declare(engine::Declaration<AchievementPanel>& d)
{
    d.Field("AchievementAnimator", &AchievementPanel::AchievementAnimator);
}

ENGINE_REGISTER_TYPE(AchievementPanel);

} // namespace Game::UI
