#pragma once

#include <functional>

namespace Game {

// Throttles periodic work: its owner steps it every physics step (or frame) and the work runs at most once per
// step, about once per period. The first step runs the work at once; overshoot carries into the next period.
class SlowUpdateProc {
public:
    using SlowUpdateDelegate = std::function<void()>;

    SlowUpdateProc(SlowUpdateDelegate slowUpdate, float updateTime);

    // One step with the engine's frame delta time (inside a physics step, the fixed step length).
    void ProceedOnFixedUpdate();
    // One step with the given delta; a negative delta means the engine's frame delta time.
    void ProceedOnFixedUpdate(float deltaTime);
    // Runs the work now; with resetTimer the next call is a full period away, otherwise the schedule stays.
    void CallTick(bool resetTimer);

    // Inside the work: the time since the previous call (plus that call's overshoot).
    float DeltaTime() const { return updateTime - updateCurrentTime; }
    float UpdateTime() const { return updateTime; }
    // Takes effect when the next call re-arms the countdown.
    void SetUpdateTime(float value) { updateTime = value; }

private:
    SlowUpdateDelegate slowUpdate;
    float updateTime;
    float updateCurrentTime = 0.0f;
};

} // namespace Game
