#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A horizontal bar showing a value between minValue and maxValue: the fill area's right anchor sits at the
// value's fraction of the bar, so the fill grows from the left. Display only; it takes no input.
class Slider final : public Component {
public:
    static void Declare(Declaration<Slider>& d);

    float Value() const { return value; }
    // Clamped into minValue..maxValue.
    void SetValue(float newValue);
    float NormalizedValue() const;
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }

    // The element the value stretches; none leaves only the value.
    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);

    void Awake() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    Ref<RectTransform> fillRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
};

} // namespace engine::ui
