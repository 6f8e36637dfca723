/*
 * Switches the look pad and movement stick together for the panels that share them; the aim stick
 * is turned off on opening as well as closing.
 */
#include "src/input/CharacterWidgets.h"

namespace Game::GlobalComponent {

namespace {
// A widget that is not set is skipped.
void SetEnabled(engine::Component* widget, bool enabled)
{
    if (widget)
        widget->SetEnabled(enabled);
}
} // namespace

void CharacterWidgets::OpenWidgets() const
{
    DisableAimPad();
    SetEnabled(RotatePad.Get(), true);
    SetEnabled(MoveJoystick.Get(), true);
}

void CharacterWidgets::CloseWidgets() const
{
    DisableAimPad();
    SetEnabled(RotatePad.Get(), false);
    SetEnabled(MoveJoystick.Get(), false);
}

void CharacterWidgets::DisableAimPad() const { SetEnabled(AimJoystick.Get(), false); }

} // namespace Game::GlobalComponent
