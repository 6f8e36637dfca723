/*
 * Moves the rig camera along the up axis by a spring that is set up again on every play.
 */
#include "src/camera/effects/Stomp.h"

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"

namespace Game::Character::CameraEffects {

void Stomp::Init()
{
    SpringEffect::Init();
    spring = Spring();
}

void Stomp::OnPlay() { spring.Setup(Mass, Distance, Strength, Damping); }

void Stomp::OnUpdate()
{
    // This advances the spring by a whole frame, so it should run once per frame.
    const float d = spring.Calculate(engine::Time::DeltaTime());
    rigCamera->SetPosition(rigCamera->Position() + engine::Vector3::Up() * d * SpringFade(d));
}

} // namespace Game::Character::CameraEffects

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::Stomp);
