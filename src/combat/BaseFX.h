#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "src/combat/EffectTimer.h"

namespace Game::Combat {

// A timed visual: started, it stops by itself EffectDuration seconds later (0: never), a restart either
// resetting or, stackable, extending the time left.
class BaseFX : public engine::Component {
public:
    bool DebugLog = false;
    float EffectDuration = 5.0f;
    bool StackableDuration = false;

    bool IsActive() const { return timer.active; }
    float TimeToStop() const { return timer.timeToStop; }

    void FixedUpdate() override;
    virtual void StartEffect();
    virtual void StopEffect();
    virtual void ActivateFX() {}
    virtual void DeactivateFX() {}

    static void Declare(engine::Declaration<BaseFX>& d);

protected:
    EffectTimer timer;
    int currStacks = 0;
};

} // namespace Game::Combat
