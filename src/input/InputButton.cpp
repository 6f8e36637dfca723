/*
 * Polls one named virtual button each frame and passes its press on as a click.
 */
#include "src/input/InputButton.h"

#include "src/input/Controls.h"

namespace Game::GlobalComponent {

void InputButton::Declare(engine::Declaration<InputButton>& d) { d.Field("InputButtonName", &InputButton::InputButtonName); }

void InputButton::Update()
{
    // Retried each frame until a Button is found.
    if (!button)
        button = GetComponent<engine::ui::Button>();
    if (button && Controls::GetButtonDown(InputButtonName))
        button->Click();
}

ENGINE_REGISTER_TYPE(InputButton);

} // namespace Game::GlobalComponent
