/*
 * Turns pointer events into axis writes: a press sends one value to the manager, a release sends
 * the other, and nothing is sent in between.
 */
#include "src/input/ControlAxisButton.h"

#include "src/input/ControlButtonManager.h"

namespace Game::GlobalComponent {

void ControlAxisButton::Declare(engine::Declaration<ControlAxisButton>& d)
{
    d.Field("Manager", &ControlAxisButton::Manager)
        .Field("PressedValue", &ControlAxisButton::PressedValue)
        .Field("ReleasedValue", &ControlAxisButton::ReleasedValue);
}

void ControlAxisButton::OnPointerDown(engine::ui::PointerEventData&)
{
    // With no manager wired, the press is dropped.
    if (Manager)
        Manager->SetAxis(PressedValue);
}

void ControlAxisButton::OnPointerUp(engine::ui::PointerEventData&)
{
    if (Manager)
        Manager->SetAxis(ReleasedValue);
}

ENGINE_REGISTER_TYPE(ControlAxisButton);

} // namespace Game::GlobalComponent
