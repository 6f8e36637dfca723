/*
 * Each update swaps the camera's previous shake offset for a new noise sample scaled by the faded
 * Size, and stopping takes the last one off.
 */
#include "src/camera/effects/RotationShake.h"

#include "src/camera/effects/SmoothRandom.h"

namespace Game::Character::CameraEffects {

void RotationShake::OnPlay() { diff.Forget(); }

void RotationShake::OnStop()
{
    // Stopping may happen without a rig camera.
    if (rigCamera)
        diff.Remove(*rigCamera);
}

void RotationShake::OnUpdate() { diff.Apply(*rigCamera, SmoothRandom::GetVector3(Speed) * Faded(Size)); }

void RotationShake::Declare(engine::Declaration<RotationShake>& d)
{
    d.Inherit<CameraEffect>().Field("Size", &RotationShake::Size).Field("Speed", &RotationShake::Speed);
}

} // namespace Game::Character::CameraEffects
