#pragma once

#include "engine/math/Color.h"
#include "engine/math/RandomSource.h"

namespace engine {

// A float picked anew for each particle between two ends (equal ends: a constant).
// In data a number, or [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float min_, float max_) : min(min_), max(max_) {}

    float Pick(RandomSource& random) const { return min == max ? min : random.Range(min, max); }
};

// A colour picked between two ends, blended by one random amount. In data a colour, or [colour, colour].
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(const Color& value) : min(value), max(value) {}
    constexpr ColorRange(const Color& min_, const Color& max_) : min(min_), max(max_) {}

    Color Pick(RandomSource& random) const { return min == max ? min : Color::Lerp(min, max, random.value()); }
};

} // namespace engine
