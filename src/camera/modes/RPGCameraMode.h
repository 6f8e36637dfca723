#pragma once

#include "src/camera/modes/OverheadCameraMode.h"
#include "src/camera/modes/TargetPointFollower.h"

namespace Game::Character::Modes {

// The role-play camera: the strategy camera's zoom and pitch, looking at a target through a smoothed point
// (spring and dead zone as on foot); the distance blends when the configuration mode changes.
class RPGCameraMode : public OverheadCameraMode {
public:
    bool dbgRing = false;

    Modes::Type Type() const override { return Modes::Type::RPG; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;
    void OnDestroy() override;

    const engine::Vector3& TargetPos() const { return follower.point; }

    static void Declare(engine::Declaration<RPGCameraMode>& d);

private:
    void FollowConfigurationBlend();

    TargetPointFollower follower;
    float transitDistance = 0.0f;
    bool transiting = false;
};

} // namespace Game::Character::Modes
