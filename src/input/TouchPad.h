#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/PointerHandlers.h"
#include "src/input/AxisPair.h"
#include "src/input/HeldPointer.h"
#include "src/input/PadMotion.h"

#include <string>

namespace Game::GlobalComponent {

// An invisible look area: while a finger holds it, each frame's finger motion becomes the output.
class TouchPad final : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<TouchPad>& d);

    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    bool Dragging() const { return dragging; }
    const AxisPair& Axes() const { return axes; }

private:
    AxisPair axes;
    PadMotion motion;
    HeldPointer pointerData;
    engine::Vector3 pointerDelta;
    // The last position the held pointer was seen at, used once the event system has let it go.
    engine::Vector3 lastInput;
    float maxScreenSide = 0.0f;
    bool dragging = false;
};

} // namespace Game::GlobalComponent
