#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The process-wide random stream used by game code that does not own a RandomSource. Seeded from the
// system at first use; tests call InitState for repeatable runs. Main thread only.
class Random {
public:
    Random() = delete;

    static void InitState(int seed);
    static float value();
    static float Range(float min, float max);     // both ends included
    static int Range(int min, int maxExclusive);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    static RandomSource& Default();
};

}  // namespace engine
