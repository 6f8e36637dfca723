/*
 * Switches the sticks and pads below the panel's game object, looking them up anew at each opening
 * and closing, so no widget list is kept.
 */
#include "src/input/CarControlPanel.h"

#include "engine/core/GameObject.h"
#include "src/input/JoyPad.h"
#include "src/input/Joystick.h"

namespace Game::GlobalComponent {

void CarControlPanel::SetSticksEnabled(bool enabled) const
{
    for (Joystick* stick : gameObject().GetComponentsInChildren<Joystick>(true))
        stick->SetEnabled(enabled);
    for (JoyPad* pad : gameObject().GetComponentsInChildren<JoyPad>(true))
        pad->SetEnabled(enabled);
}

ENGINE_REGISTER_TYPE(CarControlPanel);

} // namespace Game::GlobalComponent
