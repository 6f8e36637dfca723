/*
 * Reads and sets the clock of the current runtime, so a runtime must exist. During a physics step
 * the frame deltas and the current time switch to the fixed clock, which lets the same game code
 * run in Update and in physics steps.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

namespace {
Runtime::Clock& C() { return Runtime::Current().Clocks(); }
} // namespace

float Time::DeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::UnscaledDeltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return C().fixedDeltaTime; }
// The floor keeps the step length above zero, as FixedStepFraction divides by it.
void Time::SetFixedDeltaTime(float seconds) { C().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::FixedUnscaledDeltaTime() { return C().fixedDeltaTime; }
float Time::TimeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = std::max(0.0f, scale); }
float Time::Now() { return static_cast<float>(TimeAsDouble()); }
double Time::TimeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::FixedTime() { return static_cast<float>(C().fixedTime); }
float Time::UnscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(C().realtime); }
// Subtracted as doubles and narrowed afterwards, which keeps small differences exact late in a
// long run.
float Time::TimeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
int Time::FrameCount() { return C().frameCount; }
bool Time::InFixedTimeStep() { return C().inFixedStep; }
float Time::FixedStepFraction()
{
    const auto& clock = C();
    // With 0.015 s accumulated and a step of 0.02 s this gives 0.75.
    return clock.fixedDeltaTime > 0.0f ? std::clamp(static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime), 0.0f, 1.0f)
                                       : 0.0f;
}
float Time::MaximumDeltaTime() { return C().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { C().maximumDeltaTime = std::max(0.0001f, seconds); }

} // namespace engine
