/*
 * Starts or stops a hero switch on a key press, handing the work to the component in Switch.
 */
#include "src/tools/HeroSwitchKey.h"

#include "engine/core/TypeInfo.h"
#include "engine/input/Input.h"
#include "src/character/PlayerManager.h"
#include "src/tools/PlayerSwitchTest.h"

namespace Game::Tools {

void HeroSwitchKey::Update()
{
    using Character::CharacterController::PlayerManager;
    PlayerSwitchTest* test = Switch.Get();
    if (!test || !engine::Input::GetKeyDown(ToggleKey) || !PlayerManager::InstanceExists())
        return;
    // The player manager is asked which hero is in play, so no state is kept here that a switch
    // made elsewhere could put out of date.
    if (PlayerManager::Instance().IsOriginalPlayer())
        test->StartTest();
    else
        test->StopTest();
}

void HeroSwitchKey::Declare(engine::Declaration<HeroSwitchKey>& d)
{
    d.Field("ToggleKey", &HeroSwitchKey::ToggleKey).Field("Switch", &HeroSwitchKey::Switch);
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::HeroSwitchKey);
