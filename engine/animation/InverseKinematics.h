#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// Turns the upper and middle bones of a limb (shoulder-elbow-hand, hip-knee-foot) so that its end reaches
// `target`, bending in the plane that holds `hint` (the bend the limb has now when no hint is given). A target
// beyond reach leaves the limb straight, pointing at it. `weight` blends from the current pose (0) to the
// solved one (1).
void SolveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, const Vector3& target,
                    const Vector3* hint, float weight);

// Turns the chest (may be null) and then the head toward `target`: the chest by `bodyWeight` of the turn, the
// head by `headWeight` of what is left, all scaled by `weight`. `clampWeight` limits the turn: 0 none, 0.5
// at most 90 degrees, 1 no turn.
void SolveLookAt(Transform* chest, Transform& head, const Vector3& target, float weight, float bodyWeight,
                 float headWeight, float clampWeight);

} // namespace engine
