/*
 * Combines two motions: a noise-driven rotation shake and a spring push along the line to the
 * blast. OnPlay loads the spring and fixes the direction, OnUpdate applies both, and the closing
 * update of an ended effect repeats only the push.
 */
#include "src/camera/effects/ExplosionCFX.h"

#include "src/camera/effects/SmoothRandom.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace Game::Character::CameraEffects {

void ExplosionCFX::Init()
{
    SpringEffect::Init();
    posSpring = Spring();
}

void ExplosionCFX::OnPlay()
{
    posSpring.Setup(Mass, Distance, Strength, Damping);
    // Taken once, from the camera towards the blast, so the push keeps its line while the camera
    // moves.
    v0 = (position - rigCamera->Position()).Normalized();
    diff.Forget();
}

void ExplosionCFX::OnStop()
{
    if (rigCamera)
        diff.Remove(*rigCamera);
}

void ExplosionCFX::OnUpdate()
{
    size = Faded(Size);
    diff.Apply(*rigCamera, SmoothRandom::GetVector3(Speed) * size);
    Push();
}

void ExplosionCFX::Push()
{
    const float d = posSpring.Calculate(engine::Time::DeltaTime());
    // Added to wherever the rig stands now, so the push rides on the camera's own motion.
    rigCamera->SetPosition(rigCamera->Position() + v0 * d * SpringFade(d));
}

void ExplosionCFX::Declare(engine::Declaration<ExplosionCFX>& d)
{
    d.Inherit<SpringEffect>()
        .Field("position", &ExplosionCFX::position)
        .Field("Size", &ExplosionCFX::Size)
        .Field("Speed", &ExplosionCFX::Speed);
}

} // namespace Game::Character::CameraEffects

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::ExplosionCFX);
