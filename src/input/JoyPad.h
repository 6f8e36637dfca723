#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandlers.h"
#include "src/input/AxisPair.h"
#include "src/input/HeldPointer.h"
#include "src/input/PadMotion.h"
#include "src/input/StickImages.h"

#include <string>

namespace Game::GlobalComponent {

// The aim pad: a floating stick whose ring is dragged along behind the finger, combined with a look pad. While
// the finger moves the pad part speaks (in `PadControlStyle`); when it rests, the stick deflection takes over,
// so holding the finger away from the ring keeps turning.
class JoyPad final : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    static void Declare(engine::Declaration<JoyPad>& d);

    int MovementRange = 100;
    engine::Ref<engine::GameObject> Thumb;
    engine::Ref<engine::GameObject> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;
    float JoySensitivity = 1.0f;
    // Dead zone of the stick part, a fraction of MovementRange.
    float JoySensitivityLimit = 0.0f;
    float Multipler = 1.0f;
    bool UsePad = true;

    void Awake() override;
    void OnEnable() override;
    void Start() override { FirstFrameSetUp(); }
    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool) override { ResetJoyPad(); }

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

    // Back to rest: images home, no touch held, axes at 0.
    void ResetJoyPad();
    // Images home only.
    void ResetJoypadPosition();
    // Takes the thumb's place as the pad's reference point when it has none yet.
    void FirstFrameSetUp();

    // The stick part for an offset `d` of the thumb from the ring: per axis 0 inside the dead zone, rising
    // linearly to +-1 at MovementRange.
    engine::Vector3 Stick(const engine::Vector2& d) const;

    bool Dragging() const { return dragging; }
    const engine::Vector3& PointerDelta() const { return pointerDelta; }
    const StickImages& Images() const { return images; }

private:
    void InitializeComponents();
    float DeadZone(float v) const;

    StickImages images;
    AxisPair axes;
    PadMotion motion;
    HeldPointer pointerData;
    engine::Vector3 pointerDelta;
    float maxScreenSide = 0.0f;
    bool dragging = false;
};

} // namespace Game::GlobalComponent
