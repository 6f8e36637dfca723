#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

// A value over time through keys joined by cubic Hermite segments; before the first key and after the last
// it holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;  // 0 for a curve without keys

    // Index of the new key, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);  // throws std::out_of_range
    int Length() const;
    const Keyframe& operator[](int index) const;  // throws std::out_of_range
    const std::vector<Keyframe>& Keys() const;
    void SetKeys(std::vector<Keyframe> keys);

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
