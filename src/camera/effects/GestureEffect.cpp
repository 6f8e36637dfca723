/*
 * Swings the camera about a fixed axis with a sine while holding it at the position saved by
 * OnPlay. The fade scales the swing, and during the fade-out the hold is released.
 */
#include "src/camera/effects/GestureEffect.h"

#include "src/camera/Interpolation.h"

#include <cmath>

namespace Game::Character::CameraEffects {

void GestureEffect::OnPlay()
{
    diff.Forget();
    origPos = rigCamera->Position();
}

void GestureEffect::OnStop()
{
    if (rigCamera)
        diff.Remove(*rigCamera);
}

void GestureEffect::OnUpdate()
{
    size = Faded(Angle);
    // The rig's current position is the one set for this frame, so the blend lands on the live
    // camera rather than on a stale point.
    currPos = fadeState == FadeState::FadeOut
                  ? Utils::Interpolation::LerpS2(origPos, rigCamera->Position(), fadeOutNormalized)
                  : origPos;
    // The sine takes radians: at Speed 10 a full swing lasts about 0.63 s.
    const float a = std::sin(timeout * Speed) * size;
    rigCamera->SetPosition(currPos);
    diff.Apply(*rigCamera, axis * a);
}

void GestureEffect::Declare(engine::Declaration<GestureEffect>& d)
{
    d.Inherit<CameraEffect>().Field("Angle", &GestureEffect::Angle).Field("Speed", &GestureEffect::Speed);
}

} // namespace Game::Character::CameraEffects
