/*
 * Turns pointer presses into a named virtual button. Pointer up and disabling both end in Release.
 */
#include "src/input/ButtonHandler.h"

#include "engine/input/VirtualInput.h"

namespace Game::GlobalComponent {

void ButtonHandler::Declare(engine::Declaration<ButtonHandler>& d) { d.Field("Name", &ButtonHandler::Name); }

void ButtonHandler::OnPointerDown(engine::ui::PointerEventData&)
{
    pressed = true;
    engine::VirtualInput::SetButtonDown(Name);
}

void ButtonHandler::OnPointerUp(engine::ui::PointerEventData&) { Release(); }

void ButtonHandler::OnDisable() { Release(); }

void ButtonHandler::Release()
{
    // Lets a release through once per press: disabling after the finger has lifted sends no second
    // button-up.
    if (!pressed)
        return;
    pressed = false;
    engine::VirtualInput::SetButtonUp(Name);
}

ENGINE_REGISTER_TYPE(ButtonHandler);

} // namespace Game::GlobalComponent
