#pragma once

#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace Game::Character {

// A two-bone arm solver on an upper-arm bone: after the animation has posed the arm it bends it so that the
// hand reaches for Target, blended over the animated pose by Transition.
class RealFixedJoint : public engine::Component {
public:
    engine::Ref<engine::Transform> Forearm;
    engine::Ref<engine::Transform> Hand;
    engine::Ref<engine::Transform> Target;
    // Turned to OfsetRotation while solving, so the solve does not depend on the animated root.
    engine::Ref<engine::Transform> RooTransform;
    engine::Vector3 OfsetRotation{90, 0, 0};
    engine::Vector3 ForearmOfsetRotation{90, 0, 0};
    engine::Vector3 HandOfsetRotation{90, 0, 0};
    float Transition = 0.1f;
    // Turn of the arm about the shoulder-to-target axis, degrees.
    float elbowAngle = 0.0f;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<RealFixedJoint>& d);

private:
    // Turns `bone` so that the direction pivot -> `end` points at the target.
    void Aim(engine::Transform& bone, const engine::Vector3& pivot, const engine::Vector3& end, const engine::Vector3& target);

    engine::Transform* armIK = nullptr;       // "JointStart"
    engine::Transform* armRotation = nullptr; // "JointEnd", a child of "JointStart"
    float upperArmLength = 0.0f;
    float forearmLength = 0.0f;
    float armLength = 0.0f;
};

} // namespace Game::Character
