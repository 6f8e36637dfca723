/*
 * Runs a buff's life: StartEffect adds a stack and arms the timer, FixedUpdate watches for its
 * end, and StopEffect undoes the stacks.
 */
#include "src/combat/combos/BaseBuff.h"

#include "src/combat/BaseFX.h"

namespace Game::Combat {

void BaseBuff::Start()
{
    if (BaseFX* vfx = VFX.Get()) {
        vfx->EffectDuration = EffectDuration;
        vfx->StackableDuration = StackableDuration;
    }
}

void BaseBuff::FixedUpdate()
{
    if (timer.Due(EffectDuration))
        StopEffect();
}

void BaseBuff::StartEffect()
{
    // At the maximum a further start adds no stack but still re-arms the timer and replays the
    // visual effect.
    if (currStacks < MaxStacks) {
        ++currStacks;
        AddStackEffect();
    }
    timer.Start(EffectDuration, StackableDuration);
    if (BaseFX* vfx = VFX.Get())
        vfx->StartEffect();
}

void BaseBuff::StopEffect()
{
    // The count is zeroed first, so an override of ClearStacksEffects cannot read from it how many
    // stacks to undo.
    currStacks = 0;
    ClearStacksEffects();
    timer.Stop();
    if (BaseFX* vfx = VFX.Get())
        vfx->StopEffect();
}

void BaseBuff::Declare(engine::Declaration<BaseBuff>& d)
{
    d.Field("DebugLog", &BaseBuff::DebugLog)
        .Field("MaxStacks", &BaseBuff::MaxStacks)
        .Field("EffectDuration", &BaseBuff::EffectDuration)
        .Field("StackableDuration", &BaseBuff::StackableDuration)
        .Field("VFX", &BaseBuff::VFX);
}

ENGINE_REGISTER_TYPE(Game::Combat::BaseBuff);

} // namespace Game::Combat
