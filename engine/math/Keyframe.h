#pragma once

namespace engine {

// One key of an AnimationCurve. Tangents are slopes (value per unit time); an infinite tangent makes the
// segment hold its start value (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_)
    {
    }
};

}  // namespace engine
