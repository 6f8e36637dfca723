#pragma once

#include "src/input/CharacterWidgets.h"
#include "src/input/ControlPanel.h"

namespace Game::GlobalComponent {

// The panel of the on-foot controls: look pad and movement stick.
class CharacterControlPanel final : public ControlPanel, public CharacterWidgets {
public:
    static void Declare(engine::Declaration<CharacterControlPanel>& d);

    void OnOpen() override { OpenWidgets(); }
    void OnClose() override { CloseWidgets(); }
};

} // namespace Game::GlobalComponent
