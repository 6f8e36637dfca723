/*
 * Replaces the last offset rather than adding to it: with 2 applied and 5 wanted, the camera's
 * angle grows by 3.
 */
#include "src/camera/effects/RotationOffset.h"

#include "engine/math/Quaternion.h"

namespace Game::Character::CameraEffects {

void RotationOffset::Apply(engine::Transform& camera, const engine::Vector3& offset)
{
    if (space == Space::World)
        camera.SetRotation(engine::Quaternion::Euler(camera.EulerAngles() - applied + offset));
    else
        camera.SetLocalRotation(engine::Quaternion::Euler(camera.LocalEulerAngles() - applied + offset));
    applied = offset;
}

void RotationOffset::Remove(engine::Transform& camera)
{
    // A zero offset means nothing is applied, so the rotation is not rewritten.
    if (applied != engine::Vector3::Zero())
        Apply(camera, engine::Vector3::Zero());
}

} // namespace Game::Character::CameraEffects
