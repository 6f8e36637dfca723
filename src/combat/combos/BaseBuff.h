#pragma once

#include "engine/core/GameObject.h"
#include "src/combat/EffectTimer.h"

namespace Game::Combat {

class BaseFX;

// A timed, stackable change to the hero. A start adds a stack while below the maximum and (re)arms the stop
// time; the stop clears every stack at once. Subclasses say what a stack does and how it is undone.
class BaseBuff : public engine::Component {
public:
    bool DebugLog = false;
    int MaxStacks = 1;
    // Seconds until the automatic stop; 0 runs until stopped.
    float EffectDuration = 5.0f;
    // A restart adds the duration to the remaining time instead of restarting it.
    bool StackableDuration = false;
    engine::Ref<BaseFX> VFX;

    bool IsActive() const { return timer.active; }
    int CurrentStacks() const { return currStacks; }

    void Start() override;
    void FixedUpdate() override;

    virtual void StartEffect();
    virtual void StopEffect();

    static void Declare(engine::Declaration<BaseBuff>& d);

protected:
    virtual void AddStackEffect() {}
    virtual void ClearStacksEffects() {}

    EffectTimer timer;
    int currStacks = 0;
};

} // namespace Game::Combat
