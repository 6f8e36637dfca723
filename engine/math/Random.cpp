/*
 * Forwards each call to one shared RandomSource held by Default(), so a draw made anywhere shifts
 * the results that later callers see.
 */
#include "engine/math/Random.h"

namespace engine {

RandomSource& Random::Default()
{
    // Built on the first call, so no other static initialiser can reach it too early. InitState
    // then overwrites its system seed.
    static RandomSource source;
    return source;
}

void Random::InitState(int seed)
{
    Default().InitState(seed);
}

float Random::value()
{
    return Default().value();
}

float Random::Range(float min, float max)
{
    return Default().Range(min, max);
}

int Random::Range(int min, int maxExclusive)
{
    return Default().Range(min, maxExclusive);
}

Vector2 Random::insideUnitCircle()
{
    return Default().insideUnitCircle();
}

Vector3 Random::insideUnitSphere()
{
    return Default().insideUnitSphere();
}

Vector3 Random::onUnitSphere()
{
    return Default().onUnitSphere();
}

Quaternion Random::rotation()
{
    return Default().rotation();
}

}  // namespace engine
