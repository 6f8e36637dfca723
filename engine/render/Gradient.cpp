/*
 * Samples a gradient by walking its keys from the front and blending the first pair that encloses
 * the asked time.
 */
#include "engine/render/Gradient.h"

namespace engine {

void GradientColorKey::DeclareFields(RecordFields<GradientColorKey>& f)
{
    f.Field("time", &GradientColorKey::time).Field("color", &GradientColorKey::color);
}

void Gradient::DeclareFields(RecordFields<Gradient>& f) { f.Field("colorKeys", &Gradient::colorKeys); }

Color Gradient::Evaluate(float time) const
{
    if (colorKeys.empty())
        return Color::White();
    if (time <= colorKeys.front().time)
        return colorKeys.front().color;
    for (std::size_t i = 1; i < colorKeys.size(); ++i) {
        const GradientColorKey& a = colorKeys[i - 1];
        const GradientColorKey& b = colorKeys[i];
        // The earlier tests failed, so time is past a.time here. Between keys at 0.2 and 0.6, time
        // 0.3 blends by 0.1 / 0.4 = 0.25. Two keys at one time make a hard step.
        if (time <= b.time)
            return b.time > a.time ? a.color + (b.color - a.color) * ((time - a.time) / (b.time - a.time)) : b.color;
    }
    return colorKeys.back().color;
}

} // namespace engine
