/*
 * Shows and hides the weapon choice panel and pauses or resumes the game along with it. Both steps
 * go together, so each successful OpenPanel needs a ClosePanel to let the game run on.
 */
#include "src/weapons/ChooseWeaponPanel.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/ui/UIGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

namespace Game::Weapons {

void ChooseWeaponPanel::OpenPanel()
{
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    const Character::CharacterController::Player* hero = Character::PlayerInteractionsManager::Player();
    // A missing manager or hero does not block the panel; only a known vehicle or ragdoll state
    // does.
    if ((interactions && interactions->inVehicle) || (hero && hero->CurrentRagdoll()))
        return;
    gameObject().SetActive(true);
    UI::UIGame::Pause();
}

void ChooseWeaponPanel::ClosePanel()
{
    gameObject().SetActive(false);
    UI::UIGame::Resume();
}

void ChooseWeaponPanel::Declare(engine::Declaration<ChooseWeaponPanel>& d)
{
    d.Operation("OpenPanel", &ChooseWeaponPanel::OpenPanel).Operation("ClosePanel", &ChooseWeaponPanel::ClosePanel);
}

} // namespace Game::Weapons

ENGINE_REGISTER_TYPE(Game::Weapons::ChooseWeaponPanel);
