/*
 * Holds a value within its limits and shows it through the fill's right anchor; SetValue,
 * SetFillRect and Awake end in UpdateVisuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine::ui {

void Slider::Declare(Declaration<Slider>& d)
{
    d.Field("fillRect", &Slider::fillRect).Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue).Field("value", &Slider::value);
}

void Slider::SetValue(float newValue)
{
    // Sorts the limits, as std::clamp needs the lower one first even when minValue is above
    // maxValue.
    value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    // Equal limits give 0 instead of a division by zero; 5 within 0..20 gives 0.25.
    return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetFillRect(RectTransform* rect)
{
    fillRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    RectTransform* fill = fillRect.Get();
    if (!fill)
        return;
    fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
    fill->SetAnchorMax({NormalizedValue(), fill->AnchorMax().y});
}

ENGINE_REGISTER_TYPE(Slider);

} // namespace engine::ui
