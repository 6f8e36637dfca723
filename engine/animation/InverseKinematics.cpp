/*
 * Poses limbs and heads by turning bones in world space on top of their current pose. The two-bone
 * solver finds where the middle joint belongs by the law of cosines, then aims the upper bone at
 * that point and the middle bone at the goal. The look-at solver turns the chest first and lets
 * the head cover part of the remaining angle.
 */
#include "engine/animation/InverseKinematics.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Any unit vector perpendicular to `v`.
Vector3 Perpendicular(const Vector3& v)
{
    // A vector close to vertical would give a nearly zero cross product with up, so right is used
    // instead.
    const Vector3 axis = std::fabs(v.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    return Vector3::Cross(v, axis).Normalized();
}

void TurnWorld(Transform& bone, const Quaternion& turn) { bone.SetRotation(turn * bone.Rotation()); }
} // namespace

void SolveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, const Vector3& target,
                    const Vector3* hint, float weight)
{
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f)
        return;
    const Vector3 a = upper.Position();
    const Vector3 b = middle.Position();
    const Vector3 c = end.Position();
    const float upperLength = (b - a).Magnitude();
    const float lowerLength = (c - b).Magnitude();
    // The weight moves the goal rather than blending rotations: at 0.5 the end aims halfway
    // between its present place and the target.
    const Vector3 goal = Vector3::Lerp(c, target, weight);
    Vector3 toGoal = goal - a;
    const float distance = toGoal.Magnitude();
    // A bone without length or a goal at the root joint gives no direction to solve for.
    if (upperLength <= 0.0f || lowerLength <= 0.0f || distance <= 1e-5f)
        return;
    const Vector3 direction = toGoal / distance;
    // The bend side: toward the hint, else the way the elbow or knee points now.
    Vector3 bend = (hint ? *hint : b) - a;
    bend = Vector3::ProjectOnPlane(bend, direction).Normalized();
    // A hint in line with the goal gives no side, so the current bend is tried next, and for a
    // straight limb any perpendicular will do.
    if (bend.SqrMagnitude() == 0.0f)
        bend = Vector3::ProjectOnPlane(b - a, direction).Normalized();
    if (bend.SqrMagnitude() == 0.0f)
        bend = Perpendicular(direction);
    const float reach = std::min(distance, upperLength + lowerLength);
    // Angle at the upper joint. With both lengths 1 and a reach of 1 the cosine is 0.5, or 60
    // degrees; at full reach 2 it is 1 and the limb is straight. The clamp keeps acos defined when
    // the goal is too near for the bone lengths.
    const float cosine = Mathf::Clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength) /
                                          (2.0f * upperLength * reach),
                                      -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    const Vector3 middleGoal = a + (direction * std::cos(angle) + bend * std::sin(angle)) * upperLength;
    TurnWorld(upper, Quaternion::FromToRotation(b - a, middleGoal - a));
    // Turning the upper bone has moved the joints below it, so their positions are read again.
    const Vector3 endNow = end.Position();
    const Vector3 middleNow = middle.Position();
    TurnWorld(middle, Quaternion::FromToRotation(endNow - middleNow, a + direction * reach - middleNow));
}

void SolveLookAt(Transform* chest, Transform& head, const Vector3& target, float weight, float bodyWeight,
                 float headWeight, float clampWeight)
{
    weight = Mathf::Clamp01(weight);
    if (weight <= 0.0f)
        return;
    const float maxAngle = 180.0f * (1.0f - Mathf::Clamp01(clampWeight));
    auto turnToward = [&](Transform& bone, float share) {
        // Measured at the head for both bones and read afresh on each call, so the head sees what
        // the chest has already turned. With full weight, a distant target 80 degrees off and
        // shares of 0.25 and 0.5, the chest turns 20 degrees and the head 30 of the remaining 60.
        const Vector3 forward = head.Forward();
        const Vector3 wanted = target - head.Position();
        if (wanted.SqrMagnitude() <= 1e-10f)
            return;
        const Vector3 clamped = Vector3::RotateTowards(forward, wanted.Normalized(), maxAngle * Mathf::Deg2Rad, 0.0f);
        const Quaternion turn = Quaternion::FromToRotation(forward, clamped);
        TurnWorld(bone, Quaternion::Slerp(Quaternion::Identity(), turn, weight * Mathf::Clamp01(share)));
    };
    if (chest)
        turnToward(*chest, bodyWeight);
    turnToward(head, headWeight);
}

} // namespace engine
