#pragma once

#include "src/character/ik/LeftHandIKHandler.h"

namespace Game::Character::IK {

// The shop preview model's hand on the previewed gun, whenever a gun point has taken it; the preview's
// controls may switch it off and on.
class PreviewIKHandler final : public LeftHandIKHandler {
public:
    void TurnThisShitOff() { DoIKAnimation = false; }
    void TurnThisShitOn() { DoIKAnimation = true; }

    static void Declare(engine::Declaration<PreviewIKHandler>& d)
    {
        d.Inherit<LeftHandIKHandler>()
            .Operation("TurnThisShitOff", &PreviewIKHandler::TurnThisShitOff)
            .Operation("TurnThisShitOn", &PreviewIKHandler::TurnThisShitOn);
    }
};

} // namespace Game::Character::IK
