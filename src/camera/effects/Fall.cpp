/*
 * Dips the camera after a landing by pushing a spring for a few updates and lowering the rig by
 * its displacement. The depth is capped by the impact velocity.
 */
#include "src/camera/effects/Fall.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace Game::Character::CameraEffects {

void Fall::Init()
{
    SpringEffect::Init();
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnPlay()
{
    // Counts updates, not seconds, so the push lasts longer in time at a lower frame rate.
    frameCounter = static_cast<float>(ForceFrames);
    spring.Setup(Mass, Distance, Strength, Damping);
}

void Fall::OnUpdate()
{
    if (frameCounter > 0.0f) {
        spring.AddForce(Force);
        frameCounter -= 1.0f;
    }
    float d = spring.Calculate(engine::Time::DeltaTime());
    const float f = SpringFade(d);
    // An impact velocity of 5 allows a dip of 0.5 * 2 = 1 unit; zero or less allows none.
    DistanceMax = engine::Mathf::Clamp01(ImpactVelocity / 10.0f) * 2.0f;
    // Only the downward side is capped; a negative displacement, which raises the camera, passes
    // unchanged.
    d = std::min(d, DistanceMax);
    rigCamera->SetPosition(rigCamera->Position() - engine::Vector3::Up() * d * f);
}

void Fall::Declare(engine::Declaration<Fall>& d)
{
    d.Inherit<SpringEffect>()
        .Field("Force", &Fall::Force)
        .Field("ForceFrames", &Fall::ForceFrames)
        .Field("ImpactVelocity", &Fall::ImpactVelocity);
}

} // namespace Game::Character::CameraEffects

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::Fall);
