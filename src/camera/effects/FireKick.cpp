/*
 * Turns the effect's clock into a recoil angle, rising and then easing back, and lays it on the
 * rig as a rotation offset that is removed on stop.
 */
#include "src/camera/effects/FireKick.h"

#include "src/camera/Interpolation.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

namespace Game::Character::CameraEffects {

using Utils::Interpolation;

void FireKick::OnPlay()
{
    diff.Forget();
    // Keeps the ease-back time from going negative.
    KickTime = engine::Mathf::Clamp(KickTime, 0.0f, Length);
}

void FireKick::OnStop()
{
    if (rigCamera)
        diff.Remove(*rigCamera);
}

float FireKick::Kick() const
{
    // With a KickTime of 0 this test fails from the start, so the division is never reached. For
    // Length 1 and KickTime 0.2, a timeout of 0.6 is (0.6 - 0.2) / 0.8 = half way back.
    if (timeout < KickTime)
        return Interpolation::LerpS2(0.0f, KickAngle, timeout / KickTime);
    const float easeBack = Length - KickTime;
    // A kick that takes the whole length has nothing left to ease back.
    if (easeBack <= 0.0f)
        return 0.0f;
    return Interpolation::LerpS(KickAngle, 0.0f, (timeout - KickTime) / easeBack);
}

void FireKick::OnUpdate() { diff.Apply(*rigCamera, {-Kick(), 0.0f, 0.0f}); }

void FireKick::Declare(engine::Declaration<FireKick>& d)
{
    d.Inherit<CameraEffect>().Field("KickTime", &FireKick::KickTime).Field("KickAngle", &FireKick::KickAngle);
}

} // namespace Game::Character::CameraEffects

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::FireKick);
