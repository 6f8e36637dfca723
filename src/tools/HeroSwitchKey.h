#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"

namespace Game::Tools {

class PlayerSwitchTest;

// A development aid, in development builds only: a key switches the hero to the switching component's hero
// template and, pressed again, back to the default hero (the way to play a hero before the shop sells it).
class HeroSwitchKey : public engine::Component {
public:
    engine::KeyCode ToggleKey = engine::KeyCode::F3;
    engine::Ref<PlayerSwitchTest> Switch;

    void Update() override;

    static void Declare(engine::Declaration<HeroSwitchKey>& d);
};

} // namespace Game::Tools
