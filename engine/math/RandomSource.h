#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A seedable pseudo-random stream: the same seed gives the same sequence on every platform. Not thread-safe;
// give each thread (or each component that needs its own repeatable stream) its own source.
class RandomSource {
public:
    RandomSource();  // seeded from the system's entropy source
    explicit RandomSource(int seed);

    void InitState(int seed);

    float value();                                  // 0..1, both ends included
    float Range(float min, float max);              // both ends included
    int Range(int min, int maxExclusive);           // min when the range is empty; (max, min] when reversed
    Vector2 insideUnitCircle();                     // uniform over the disc
    Vector3 insideUnitSphere();                     // uniform over the ball
    Vector3 onUnitSphere();                         // uniform over the surface
    Quaternion rotation();                          // uniform over all rotations

private:
    std::uint32_t NextBits();
    std::uint32_t Below(std::uint32_t bound);  // uniform in 0..bound-1, bound > 0

    std::array<std::uint32_t, 4> state_{};
};

}  // namespace engine
