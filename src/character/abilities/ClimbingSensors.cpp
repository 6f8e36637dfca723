/*
 * Casts a forward ray from an upper and a lower point and turns the pair into an answer about the
 * wall. CheckWall remembers its last answer and when it was given, so that brief misses can be
 * bridged. DisableSensorsForJumpOffTheWall blinds it until the delayed EnableSensors call.
 */
#include "src/character/abilities/ClimbingSensors.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::ClimbingSensors);

void ClimbingSensors::Declare(engine::Declaration<ClimbingSensors>& d)
{
    d.Field("RaycastLength", &ClimbingSensors::RaycastLength)
        .Field("DrawDebug", &ClimbingSensors::DrawDebug)
        .Field("TopPoint", &ClimbingSensors::TopPoint)
        .Field("BottomPoint", &ClimbingSensors::BottomPoint)
        .Field("playerTransform", &ClimbingSensors::playerTransform)
        .Field("HookLayerMask", &ClimbingSensors::HookLayerMask)
        .Field("maxNoWallTick", &ClimbingSensors::maxNoWallTick)
        .Field("disableTime", &ClimbingSensors::disableTime)
        .Operation("EnableSensors", &ClimbingSensors::EnableSensors);
}

bool ClimbingSensors::Ray(const engine::Transform* from) const
{
    if (!from)
        return false;
    const engine::Transform& facing = playerTransform ? *playerTransform : transform();
    return engine::Physics::Raycast(from->Position(), facing.Forward(), RaycastLength, HookLayerMask);
}

void ClimbingSensors::CheckWall(bool& hasWall, bool& shouldClimbToTop)
{
    const float now = engine::Time::Now();
    // After more than half a second without a check the old wall no longer counts, so a first miss
    // is not forgiven.
    if (now - lastCheckTime > ForgetWallAfter)
        prevHasWall = false;
    if (disabled) {
        hasWall = shouldClimbToTop = false;
        prevHasWall = false;
        return;
    }
    const bool top = Ray(TopPoint.Get());
    const bool bottom = Ray(BottomPoint.Get());
    hasWall = top && bottom;
    // This follows the raw rays, so it can be true while a forgiven miss still reports a wall.
    shouldClimbToTop = bottom && !top;
    // A hit leaves the count of forgiven misses as it is: one stretch of climbing shares its allowance.
    if (!hasWall && prevHasWall) {
        // Counting from zero with maxNoWallTick at 10, ten misses are bridged; the eleventh
        // reports no wall and resets the count.
        if (timer < maxNoWallTick) {
            hasWall = true;
            ++timer;
        } else {
            timer = 0;
        }
    }
    prevHasWall = hasWall;
    lastCheckTime = now;
}

void ClimbingSensors::DisableSensorsForJumpOffTheWall()
{
    disabled = true;
    // The string must match the operation name registered in Declare.
    Invoke("EnableSensors", disableTime);
}

} // namespace Game::Character
