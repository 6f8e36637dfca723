#pragma once

namespace engine {

// The clocks of the frame loop. All of them advance only when the loop is stepped, so a test that steps the
// loop by hand with a chosen delta sees exact, repeatable times.
class Time {
public:
    // Scaled frame time; inside a physics step it is the fixed step length.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float FixedUnscaledDeltaTime();
    static float TimeScale();
    // 0 pauses scaled time: no physics steps run and DeltaTime reads 0, while Update still runs.
    static void SetTimeScale(float scale);
    // Scaled time since start; inside a physics step, the time of that step.
    static float Now();
    static double TimeAsDouble();
    static float FixedTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static int FrameCount();
    static bool InFixedTimeStep();
    // How far the frame's time has come from the last physics step towards the next, 0..1: the blend of the
    // drawn pose of interpolated bodies.
    static float FixedStepFraction();
    // The longest frame the scaled clock accepts; longer frames are cut to it.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

} // namespace engine
