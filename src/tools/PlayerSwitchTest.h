#pragma once

#include "engine/core/GameObject.h"

namespace Game::Tools {

// A development aid: switches the hero to a hero template and back through the player manager.
class PlayerSwitchTest : public engine::Component {
public:
    engine::Ref<engine::GameObject> NewPlayerPref;
    // Kept for the configuration; nothing reads them.
    bool testStart = false;
    bool testStop = false;

    void StartTest();
    void StopTest();

    static void Declare(engine::Declaration<PlayerSwitchTest>& d);
};

} // namespace Game::Tools
