/*
 * Stores keyframes in time order and interpolates between neighbours with cubic Hermite
 * polynomials. The constructors and factories pass their keys through SetKeys, which sorts them,
 * and AddKey inserts at the sorted position; Evaluate and AddKey rely on that order for their
 * binary searches.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {

bool EarlierThan(const Keyframe& a, const Keyframe& b)
{
    return a.time < b.time;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
{
    SetKeys(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero below, so the curve collapses to one key and valueEnd is
    // dropped.
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    // The slope goes on the two tangents facing the segment, which makes the cubic a straight
    // line: (0, 0) to (2, 10) has slope 5 and gives 5 at time 1. The outer tangents are not used
    // by Evaluate.
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    if (timeStart == timeEnd) {
        return AnimationCurve{Keyframe(timeStart, valueStart)};
    }
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) {
        return 0.0f;
    }
    // Handling both ends first means the search below has a key on either side of time.
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The first key after time ends the segment; keys at equal times never form a segment.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe(time, 0.0f), EarlierThan);
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // A non-finite tangent marks a step: the earlier value holds until the next key's time is
    // reached.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    // Tangents are slopes per unit of time, while s runs from 0 to 1, so they are scaled by span.
    // Halfway, at s = 0.5, the four weights are 0.5, 0.125, 0.5 and -0.125.
    const float span = k1.time - k0.time;
    const float s = (time - k0.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value)
{
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key)
{
    // Finds the first key not earlier than the new one, so checking that single key is enough to
    // detect an equal time.
    const auto position = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
    if (position != keys_.end() && position->time == key.time) {
        return -1;
    }
    // Taken before the insert, which may reallocate and invalidate the iterator.
    const auto index = position - keys_.begin();
    keys_.insert(position, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index)
{
    if (index < 0 || index >= Length()) {
        throw std::out_of_range("AnimationCurve key index out of range");
    }
    keys_.erase(keys_.begin() + index);
}

int AnimationCurve::Length() const
{
    return static_cast<int>(keys_.size());
}

const Keyframe& AnimationCurve::operator[](int index) const
{
    if (index < 0 || index >= Length()) {
        throw std::out_of_range("AnimationCurve key index out of range");
    }
    return keys_[static_cast<std::size_t>(index)];
}

const std::vector<Keyframe>& AnimationCurve::Keys() const
{
    return keys_;
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys)
{
    keys_ = std::move(keys);
    // Unlike AddKey, this keeps keys with equal times, and the stable sort preserves their given
    // order. Between the curve's ends, such a pair makes a jump: at the shared time Evaluate
    // starts from the last of them.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

}  // namespace engine
