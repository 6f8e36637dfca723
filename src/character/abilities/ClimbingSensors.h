#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Character {

// Two forward rays, one above the other, that tell the climbing hero whether a wall is in front of him and
// whether only its lower part is left (he has reached the top).
class ClimbingSensors : public engine::Component {
public:
    float RaycastLength = 1.0f;
    bool DrawDebug = false;
    engine::Ref<engine::Transform> TopPoint;
    engine::Ref<engine::Transform> BottomPoint;
    // Whose forward the rays follow.
    engine::Ref<engine::Transform> playerTransform;
    int HookLayerMask = ~0;
    int maxNoWallTick = 10;
    float disableTime = 1.0f;

    // A few misses in a row are forgiven while climbing, so seams and small gaps do not drop the hero off;
    // every stretch where both rays find the wall earns the allowance anew.
    void CheckWall(bool& hasWall, bool& shouldClimbToTop);
    // Blind for `disableTime` seconds, so a jump off a wall does not catch it again.
    void DisableSensorsForJumpOffTheWall();
    void EnableSensors() { disabled = false; }
    bool Disabled() const { return disabled; }

    static void Declare(engine::Declaration<ClimbingSensors>& d);

    static constexpr float ForgetWallAfter = 0.5f;

private:
    bool Ray(const engine::Transform* from) const;

    bool prevHasWall = false;
    int timer = 0;
    bool disabled = false;
    float lastCheckTime = 0.0f;
};

} // namespace Game::Character
