/*
 * Counts a timer down by the delta of each step, runs the stored work once it reaches zero and
 * then adds a period.
 */
#include "src/core/SlowUpdateProc.h"

#include "engine/core/Time.h"

#include <cmath>

namespace Game {

SlowUpdateProc::SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime)
    : slowUpdate(std::move(slowUpdate)), updateTime(updateTime)
{
}

void SlowUpdateProc::ProceedOnFixedUpdate() { ProceedOnFixedUpdate(engine::Time::DeltaTime()); }

void SlowUpdateProc::ProceedOnFixedUpdate(float deltaTime)
{
    if (deltaTime < 0.0f)
        deltaTime = engine::Time::DeltaTime();
    // NaN compares false with zero, so without the second test a NaN countdown would stop the
    // periodic work.
    if (updateCurrentTime <= 0.0f || std::isnan(updateCurrentTime)) {
        slowUpdate();
        // Read again: the work may have called CallTick.
        updateCurrentTime += updateTime;
    }
    // With period 2 and a countdown of -0.1, re-arming gives 1.9 before this step's delta comes
    // off.
    updateCurrentTime -= deltaTime;
}

void SlowUpdateProc::CallTick(bool resetTimer)
{
    slowUpdate();
    if (resetTimer)
        updateCurrentTime = updateTime;
}

} // namespace Game
