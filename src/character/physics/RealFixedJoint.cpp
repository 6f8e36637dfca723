/*
 * Solves a two-bone arm from the law of cosines, in LateUpdate so that it works on the pose the
 * animation has just written. Start measures the bones and creates two helper transforms, which
 * Aim uses to turn a bone. The root is turned to a fixed rotation during the solve and put back on
 * both ways out of it.
 */
#include "src/character/physics/RealFixedJoint.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace Game::Character {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

ENGINE_REGISTER_TYPE(Game::Character::RealFixedJoint);

void RealFixedJoint::Declare(engine::Declaration<RealFixedJoint>& d)
{
    d.Field("Forearm", &RealFixedJoint::Forearm)
        .Field("Hand", &RealFixedJoint::Hand)
        .Field("Target", &RealFixedJoint::Target)
        .Field("RooTransform", &RealFixedJoint::RooTransform)
        .Field("OfsetRotation", &RealFixedJoint::OfsetRotation)
        .Field("ForearmOfsetRotation", &RealFixedJoint::ForearmOfsetRotation)
        .Field("HandOfsetRotation", &RealFixedJoint::HandOfsetRotation)
        .Field("Transition", &RealFixedJoint::Transition)
        .Field("elbowAngle", &RealFixedJoint::elbowAngle);
}

void RealFixedJoint::Start()
{
    armIK = &engine::GameObject::Create("JointStart")->transform();
    armRotation = &engine::GameObject::Create("JointEnd")->transform();
    armRotation->SetParent(armIK);
    // Lengths are measured once, from the pose at start; later scaling of the bones is not picked
    // up.
    if (Forearm && Hand) {
        upperArmLength = Vector3::Distance(transform().Position(), Forearm->Position());
        forearmLength = Vector3::Distance(Forearm->Position(), Hand->Position());
    }
    armLength = upperArmLength + forearmLength;
}

void RealFixedJoint::OnDestroy()
{
    // Destroying the parent helper takes its child "JointEnd" along. Start gives the pair no
    // parent, so they would otherwise outlive this component.
    if (armIK)
        engine::Object::Destroy(&armIK->gameObject());
}

void RealFixedJoint::Aim(Transform& bone, const Vector3& pivot, const Vector3& end, const Vector3& target)
{
    // The order matters: the parent helper first looks along the bone's present direction, then
    // the child takes on the bone's pose. Turning the parent to the target now carries the child
    // by the same turn, and the bone copies the result. This works whichever local axis the bone
    // points along.
    armIK->SetPosition(pivot);
    armIK->LookAt(end);
    armRotation->SetPositionAndRotation(bone.Position(), bone.Rotation());
    armIK->LookAt(target);
    bone.SetRotation(armRotation->Rotation());
}

void RealFixedJoint::LateUpdate()
{
    if (!Forearm || !Hand || !Target || !RooTransform || !armIK)
        return;
    Transform& upper = transform();
    Transform& forearm = *Forearm;
    // Saved before the root is turned, because that turn would carry any bones below it.
    const Quaternion upperAnimated = upper.Rotation();
    const Quaternion forearmAnimated = forearm.Rotation();
    const Quaternion rootAnimated = RooTransform->Rotation();

    RooTransform->SetRotation(Quaternion::Euler(OfsetRotation));
    const Vector3 target = Target->Position();
    Aim(upper, upper.Position(), forearm.Position(), target);

    // Stopping 0.1 short of full length keeps the elbow bent. With both bones 0.3 long and a
    // target 2 away, reach is 0.5, the cosine is 0.25 / 0.3 = 0.83 and the shoulder angle about 34
    // degrees.
    const float reach = std::min(Vector3::Distance(upper.Position(), target), armLength - 0.1f);
    const float cosine = (reach * reach + upperArmLength * upperArmLength - forearmLength * forearmLength) /
                         (2.0f * reach * upperArmLength);
    const float angle = std::acos(cosine) * 57.29578f;
    if (std::isnan(angle)) {
        // No triangle fits (a target at the shoulder): the arm keeps its aim, the root its animated pose.
        RooTransform->SetRotation(rootAnimated);
        return;
    }
    upper.RotateAround(upper.Position(), upper.Forward(), -angle);
    // Must follow the upper arm's turn, which moves the elbow this aim pivots on.
    Aim(forearm, forearm.Position(), Hand->Position(), target);
    upper.RotateAround(upper.Position(), (target - upper.Position()).Normalized(), elbowAngle);

    // Slerp weight: 0 gives the animated rotation, 1 the solved one.
    Transition = engine::Mathf::Clamp(Transition, 0.0f, 1.0f);
    upper.SetRotation(Quaternion::Slerp(upperAnimated, upper.Rotation(), Transition));
    forearm.SetRotation(Quaternion::Slerp(forearmAnimated, forearm.Rotation(), Transition));
    forearm.SetEulerAngles(forearm.EulerAngles() + ForearmOfsetRotation);
    upper.SetEulerAngles(upper.EulerAngles() + HandOfsetRotation);
    RooTransform->SetRotation(rootAnimated);
}

} // namespace Game::Character
