#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/PointerHandlers.h"
#include "src/input/AxisPair.h"
#include "src/input/StickImages.h"

#include <string>

namespace Game::GlobalComponent {

// The movement stick: a thumb dragged inside a ring. The output is the thumb's offset from the ring clamped to
// a square of half-side `MovementRange` (so diagonals reach 1 on both axes), scaled to -1..1 and shaped by
// `InputModefaer`; the thumb image itself stays on the circle.
class Joystick final : public engine::Component,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
public:
    static void Declare(engine::Declaration<Joystick>& d);

    bool DebugLog = false;
    int MovementRange = 100;
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    // The stick stays where the scene put it instead of jumping under the finger.
    bool StaticPosition = false;
    engine::AnimationCurve InputModefaer = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    const StickImages& Images() const { return images; }

private:
    engine::Vector2 ComputeInput(const engine::Vector2& pointer) const;
    void Publish(const engine::Vector2& input);
    void Rest();

    StickImages images;
    AxisPair axes;
};

} // namespace Game::GlobalComponent
