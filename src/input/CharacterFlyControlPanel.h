#pragma once

#include "src/input/CharacterWidgets.h"
#include "src/input/ControlPanel.h"

namespace Game::GlobalComponent {

// The panel of the flying on-foot controls: look pad and movement stick.
class CharacterFlyControlPanel final : public ControlPanel, public CharacterWidgets {
public:
    static void Declare(engine::Declaration<CharacterFlyControlPanel>& d);

    void OnOpen() override { OpenWidgets(); }
    void OnClose() override { CloseWidgets(); }
};

} // namespace Game::GlobalComponent
