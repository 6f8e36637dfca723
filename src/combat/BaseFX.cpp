#include "src/combat/BaseFX.h"

#include "engine/core/Time.h"

namespace Game::Combat {

void BaseFX::FixedUpdate()
{
    if (effectIsActive && EffectDuration != 0.0f && timeToStop != 0.0f && engine::Time::Now() >= timeToStop)
        StopEffect();
}

void BaseFX::StartEffect()
{
    effectIsActive = true;
    const float now = engine::Time::Now();
    if (timeToStop == 0.0f)
        timeToStop = now;
    timeToStop = (StackableDuration ? timeToStop : now) + EffectDuration;
}

void BaseFX::StopEffect()
{
    effectIsActive = false;
    timeToStop = 0.0f;
}

void BaseFX::Declare(engine::Declaration<BaseFX>& d)
{
    d.Field("DebugLog", &BaseFX::DebugLog)
        .Field("EffectDuration", &BaseFX::EffectDuration)
        .Field("StackableDuration", &BaseFX::StackableDuration);
}

ENGINE_REGISTER_TYPE(Game::Combat::BaseFX);

} // namespace Game::Combat
