/*
 * Passes the chosen hero template to the player manager and asks it to reset the player again.
 * Both actions are declared as operations beside the fields, and neither is called from a frame
 * update here.
 */
#include "src/tools/PlayerSwitchTest.h"

#include "src/character/PlayerManager.h"

namespace Game::Tools {

using Character::CharacterController::PlayerManager;

void PlayerSwitchTest::StartTest()
{
    // An unset template makes this a no-op.
    if (const engine::GameObject* hero = NewPlayerPref.Get())
        PlayerManager::Instance().SwitchPlayer(*hero);
}

void PlayerSwitchTest::StopTest() { PlayerManager::Instance().ResetPlayer(); }

void PlayerSwitchTest::Declare(engine::Declaration<PlayerSwitchTest>& d)
{
    d.Field("NewPlayerPref", &PlayerSwitchTest::NewPlayerPref)
        .Field("testStart", &PlayerSwitchTest::testStart)
        .Field("testStop", &PlayerSwitchTest::testStop)
        .Operation("StartTest", &PlayerSwitchTest::StartTest)
        .Operation("StopTest", &PlayerSwitchTest::StopTest);
}

ENGINE_REGISTER_TYPE(Game::Tools::PlayerSwitchTest);

} // namespace Game::Tools
