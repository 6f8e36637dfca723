/*
 * Holds what spring-driven effects share: the check that they can play, the fade factor and the
 * declared spring settings.
 */
#include "src/camera/effects/SpringEffect.h"

#include "src/camera/Interpolation.h"

namespace Game::Character::CameraEffects {

using Utils::Interpolation;

const char* SpringEffect::CannotPlayReason() const
{
    // Spring::Calculate divides by the mass. Written as a negated comparison, the test refuses NaN
    // as well as zero and negative values.
    if (!(Mass > 0.0f))
        return "its spring mass is not positive";
    return CameraEffect::CannotPlayReason();
}

float SpringEffect::SpringFade(float d) const
{
    // Both fades ease between 0 and d itself, so the factor takes the sign of d.
    switch (fadeState) {
    case FadeState::FadeIn:
        return Interpolation::LerpS3(0.0f, d, 1.0f - fadeInNormalized);
    case FadeState::FadeOut:
        return Interpolation::LerpS2(d, 0.0f, fadeOutNormalized);
    case FadeState::Full:
        break;
    }
    return 1.0f;
}

void SpringEffect::Declare(engine::Declaration<SpringEffect>& d)
{
    d.Inherit<CameraEffect>()
        .Field("Mass", &SpringEffect::Mass)
        .Field("Distance", &SpringEffect::Distance)
        .Field("Strength", &SpringEffect::Strength)
        .Field("Damping", &SpringEffect::Damping);
}

} // namespace Game::Character::CameraEffects
