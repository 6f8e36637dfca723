/*
 * Feeds a virtual axis with the pinch of two fingers, once per Update. The axis exists only
 * between OnEnable and OnDisable, so Axis() is null outside that time.
 */
#include "src/map/ZoomPinch.h"

#include "engine/input/Input.h"

namespace Game::MapStuff {

float ZoomPinch::PinchValue(const engine::Touch& first, const engine::Touch& second)
{
    // Position minus delta is where a finger was a frame ago. Fingers 200 pixels apart then and
    // 260 now give -60.
    const engine::Vector2 before = (first.position - first.deltaPosition) - (second.position - second.deltaPosition);
    return before.Magnitude() - (first.position - second.position).Magnitude();
}

void ZoomPinch::OnEnable() { zoomAxis = std::make_unique<engine::VirtualAxis>(AxisName); }

void ZoomPinch::OnDisable()
{
    zoomAxis.reset();
    // Otherwise a press held while disabling would still count after the next enable.
    touching = false;
}

void ZoomPinch::OnPointerDown(engine::ui::PointerEventData&) { touching = true; }

void ZoomPinch::OnPointerUp(engine::ui::PointerEventData&) { touching = false; }

void ZoomPinch::Update()
{
    // One finger or three write 0, so the axis does not keep the last pinch.
    deltaMagnitudeDiff = touching && engine::Input::TouchCount() == 2
                             ? PinchValue(engine::Input::GetTouch(0), engine::Input::GetTouch(1))
                             : 0.0f;
    if (zoomAxis)
        zoomAxis->Update(deltaMagnitudeDiff);
}

void ZoomPinch::Declare(engine::Declaration<ZoomPinch>& d) { d.Field("AxisName", &ZoomPinch::AxisName); }

ENGINE_REGISTER_TYPE(Game::MapStuff::ZoomPinch);

} // namespace Game::MapStuff
