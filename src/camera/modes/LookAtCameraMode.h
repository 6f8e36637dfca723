#pragma once

#include "src/camera/modes/CameraMode.h"

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"

namespace Game::Character::Modes {

// Keeps the camera where it is and turns it smoothly towards a point: one unit above the target while there
// is one, else the point given to LookAt.
class LookAtCameraMode : public CameraMode {
public:
    using OnLookAtFinished = engine::Delegate<>;

    // Seconds of the turn re-armed every physics step while a target is followed.
    static constexpr float FollowTurnTime = 0.1f;
    // How fast the look point closes on its goal with "InterpolateTarget", per second.
    static constexpr float TargetRate = 2.0f;

    Modes::Type Type() const override { return Modes::Type::LookAt; }
    void Init() override;
    void OnActivate() override;
    void FixedStepUpdate() override;
    void PostUpdate() override;

    // Turns towards `point` over `timeout` seconds (below 0 counts as 0) as seen from `from`.
    void LookAt(const engine::Vector3& from, const engine::Vector3& point, float timeout);
    void LookAt(const engine::Vector3& point, float timeout);
    void LookFrom(const engine::Vector3& from, float timeout);
    void RegisterFinishCallback(const OnLookAtFinished& callback) { finishedCallback.Add(callback); }
    void UnregisterFinishCallback(const OnLookAtFinished& callback) { finishedCallback.Remove(callback); }

    bool Turning() const { return targetTimeout >= 0.0f; }

    static void Declare(engine::Declaration<LookAtCameraMode>& d);

private:
    engine::Vector3 newTarget;
    engine::Vector3 oldTarget;
    engine::Quaternion oldRot = engine::Quaternion::Identity();
    engine::Quaternion newRot = engine::Quaternion::Identity();
    float targetTimeoutMax = 1.0f;
    float targetTimeout = -1.0f;
    engine::Event<> finishedCallback;
};

} // namespace Game::Character::Modes
