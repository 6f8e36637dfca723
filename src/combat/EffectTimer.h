#pragma once

#include "engine/core/Time.h"

namespace Game::Combat {

// The running state and stop time of a timed effect. A start (re)arms the stop `duration` seconds ahead, or,
// stackable, extends the time left by `duration`; a duration of 0 never stops by itself.
struct EffectTimer {
    bool active = false;
    float timeToStop = 0.0f; // 0: none

    void Start(float duration, bool stackable)
    {
        active = true;
        const float now = engine::Time::Now();
        if (timeToStop == 0.0f)
            timeToStop = now;
        timeToStop = (stackable ? timeToStop : now) + duration;
    }
    void Stop()
    {
        active = false;
        timeToStop = 0.0f;
    }
    // Whether a running, timed effect has reached its stop.
    bool Due(float duration) const
    {
        return active && duration != 0.0f && timeToStop != 0.0f && engine::Time::Now() >= timeToStop;
    }
};

} // namespace Game::Combat
