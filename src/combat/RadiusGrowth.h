#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Combat {

// A radius that starts at MinRadius (StartFromMin) or MaxRadius and grows by GrowPerSecond (shrinks when it is
// negative) while it lies between the two: a growing effect area's sphere and the visual that follows it.
class RadiusGrowth {
public:
    float MinRadius = 1.0f;
    float MaxRadius = 1.0f;
    float GrowPerSecond = 0.0f;
    bool StartFromMin = true;

    float StartRadius() const { return StartFromMin ? MinRadius : MaxRadius; }
    // Grows `radius` over `delta` seconds; false when it stays as it is (no growth, or past a limit).
    bool Grow(float& radius, float delta) const
    {
        if (GrowPerSecond == 0.0f || radius < MinRadius || radius > MaxRadius)
            return false;
        radius += GrowPerSecond * delta;
        return true;
    }

    template <typename T>
    static void DeclareGrowth(engine::Declaration<T>& d)
    {
        d.Field("MinRadius", &RadiusGrowth::MinRadius)
            .Field("MaxRadius", &RadiusGrowth::MaxRadius)
            .Field("GrowPerSecond", &RadiusGrowth::GrowPerSecond)
            .Field("StartFromMin", &RadiusGrowth::StartFromMin);
    }
};

} // namespace Game::Combat
