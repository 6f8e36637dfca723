#pragma once

#include "src/input/CharacterWidgets.h"
#include "src/input/SubPanel.h"

namespace Game {

// A variant of the on-foot controls (walking or flying) inside the character panel.
class SubCharacterPanel final : public GlobalComponent::SubPanel, public GlobalComponent::CharacterWidgets {
public:
    static void Declare(engine::Declaration<SubCharacterPanel>& d);

    void OnOpen() override { OpenWidgets(); }
    void OnClose() override { CloseWidgets(); }
};

} // namespace Game
