/*
 * Runs a timed effect from the physics step: StartEffect arms the timer, and FixedUpdate calls the
 * virtual StopEffect once it is due, so derived overrides run too.
 */
#include "src/combat/BaseFX.h"

namespace Game::Combat {

void BaseFX::FixedUpdate()
{
    if (timer.Due(EffectDuration))
        StopEffect();
}

void BaseFX::StartEffect()
{
    timer.Start(EffectDuration, StackableDuration);
}

void BaseFX::StopEffect()
{
    timer.Stop();
}

void BaseFX::Declare(engine::Declaration<BaseFX>& d)
{
    d.Field("DebugLog", &BaseFX::DebugLog)
        .Field("EffectDuration", &BaseFX::EffectDuration)
        .Field("StackableDuration", &BaseFX::StackableDuration);
}

ENGINE_REGISTER_TYPE(Game::Combat::BaseFX);

} // namespace Game::Combat
