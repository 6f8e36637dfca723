/*
 * Turns a held finger into axis values. A press stores the pointer and its starting point, Update
 * passes the latest position through the motion step and scales the result by Sensitivity, and a
 * release ends the hold. The axes exist between OnEnable and OnDisable.
 */
#include "src/input/TouchPad.h"

#include "engine/platform/Screen.h"

#include <algorithm>

namespace Game::GlobalComponent {

using engine::Vector2;
using engine::Vector3;

void TouchPad::Declare(engine::Declaration<TouchPad>& d)
{
    d.Field("AxesToUse", &TouchPad::AxesToUse)
        .Field("Sensitivity", &TouchPad::Sensitivity)
        .Field("ControlType", &TouchPad::ControlType)
        .Field("HorizontalAxisName", &TouchPad::HorizontalAxisName)
        .Field("VerticalAxisName", &TouchPad::VerticalAxisName);
}

void TouchPad::OnEnable()
{
    axes.Register(HorizontalAxisName, VerticalAxisName, AxesToUse);
    // Measured on enabling, so a later change of screen size counts from the next enable.
    maxScreenSide = static_cast<float>(std::max(engine::Screen::Width(), engine::Screen::Height()));
}

void TouchPad::OnDisable() { axes.Remove(); }

void TouchPad::OnPointerDown(engine::ui::PointerEventData& eventData)
{
    dragging = true;
    pointerData.Hold(eventData);
    lastInput = Vector3(eventData.position);
    motion.Press(ControlType, lastInput);
}

void TouchPad::OnPointerUp(engine::ui::PointerEventData&)
{
    dragging = false;
    pointerData.Clear();
    // Update publishes nothing once dragging is off, so without this zero the last motion would
    // stay on the axes.
    axes.Publish(Vector2::Zero());
}

void TouchPad::Update()
{
    if (!dragging)
        return;
    pointerData.Position(lastInput);
    pointerDelta = motion.Step(ControlType, lastInput, maxScreenSide);
    axes.Publish(Vector2(pointerDelta * Sensitivity));
}

ENGINE_REGISTER_TYPE(TouchPad);

} // namespace Game::GlobalComponent
