/*
 * Checks a timer that runs a piece of work once per period as it is fed step times. CallSteps
 * feeds it equal steps and lists those on which the shared counter changed, so most tests compare
 * step numbers. Steps of 0.25 s are exact in binary, which keeps the whole-second schedules free
 * of rounding.
 */
#include "support/EngineTest.h"

#include "src/core/SlowUpdateProc.h"

#include <vector>

using Game::SlowUpdateProc;

namespace {
// Steps a timer `steps` times with `delta` and returns the 1-based steps on which the work ran.
std::vector<int> CallSteps(SlowUpdateProc& proc, int& calls, int steps, float delta)
{
    std::vector<int> ran;
    for (int i = 1; i <= steps; ++i) {
        const int before = calls;
        proc.ProceedOnFixedUpdate(delta);
        if (calls != before)
            ran.push_back(i);
    }
    return ran;
}
} // namespace

TEST(SlowUpdateProcTest, RunsOnTheFirstStepThenOncePerPeriod)
{
    struct Case {
        float period;
        float delta;
        std::vector<int> expected;
    };
    // With period 0.6, step 1 runs and leaves 0.6 s. Step 4 overshoots that by 0.15, so only 0.45
    // s is left, and step 6 runs. That overshoots by 0.05, leaving 0.55 s, which ends on step 9.
    const Case cases[] = {
        {1.0f, 0.25f, {1, 5, 9}},
        {0.0f, 0.25f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0.1f, 0.25f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, // a period shorter than the step runs every step, never twice
        {0.6f, 0.25f, {1, 4, 6, 9}},                      // overshoot carries over: 0.6 per call on average
    };
    for (const Case& c : cases) {
        int calls = 0;
        SlowUpdateProc proc([&] { ++calls; }, c.period);
        EXPECT_EQ(CallSteps(proc, calls, 10, c.delta), c.expected) << "period " << c.period;
    }
}

TEST(SlowUpdateProcTest, CallTickRunsNowWithOrWithoutResettingTheSchedule)
{
    int calls = 0;
    SlowUpdateProc proc([&] { ++calls; }, 1.0f);
    CallSteps(proc, calls, 2, 0.25f); // ran on step 1; next due on step 5
    proc.CallTick(false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CallSteps(proc, calls, 3, 0.25f), (std::vector<int>{3})); // steps 3..5: due at the third
    proc.CallTick(true);
    // The four runs are step 1, the first tick, step 5 and this tick.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(CallSteps(proc, calls, 5, 0.25f), (std::vector<int>{5})); // a full period after the tick
}

TEST(SlowUpdateProcTest, DeltaTimeInsideTheWorkIsTheTimeSinceThePreviousCall)
{
    std::vector<float> deltas;
    int calls = 0;
    // The work needs the timer it belongs to, which does not exist yet when the lambda is written.
    // The pointer is set before the first step, so the work never sees it null.
    SlowUpdateProc* self = nullptr;
    SlowUpdateProc proc(
        [&] {
            deltas.push_back(self->DeltaTime());
            ++calls;
        },
        1.0f);
    self = &proc;
    CallSteps(proc, calls, 9, 0.25f);
    // The work runs on steps 1, 5 and 9. The first run has no call before it and still reports 1
    // s, the same as the period.
    EXPECT_EQ(deltas, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

TEST(SlowUpdateProcTest, NewPeriodTakesEffectAtTheNextRearm)
{
    int calls = 0;
    SlowUpdateProc proc([&] { ++calls; }, 1.0f);
    CallSteps(proc, calls, 1, 0.25f);
    proc.SetUpdateTime(0.25f);
    // The countdown from step 1 ends on step 5, the fourth step here. After that each 0.25 s step
    // completes a period.
    EXPECT_EQ(CallSteps(proc, calls, 6, 0.25f), (std::vector<int>{4, 5, 6})); // the running 1 s countdown stays
}

TEST(SlowUpdateProcTest, ThrowingWorkRunsAgainOnTheNextStep)
{
    int calls = 0;
    SlowUpdateProc proc(
        [&] {
            // Counted before the throw, so the failed run is call 1. It does not start a new
            // period, so the next step runs the work only 0.25 s later.
            if (++calls == 1)
                throw std::runtime_error("first");
        },
        1.0f);
    EXPECT_THROW(proc.ProceedOnFixedUpdate(0.25f), std::runtime_error);
    proc.ProceedOnFixedUpdate(0.25f);
    EXPECT_EQ(calls, 2);
}

class SlowUpdateProcFrameTest : public EngineTest {};

TEST_F(SlowUpdateProcFrameTest, NegativeDeltaUsesTheEngineFrameTime)
{
    struct Owner : engine::Component {
        int withDefault = 0;
        int withNegative = 0;
        SlowUpdateProc a{[this] { ++withDefault; }, 0.1f};
        SlowUpdateProc b{[this] { ++withNegative; }, 0.1f};
        void FixedUpdate() override
        {
            a.ProceedOnFixedUpdate();
            // A negative delta means the same as no argument: take the engine's own step time.
            b.ProceedOnFixedUpdate(-1.0f);
        }
    };
    auto* owner = engine::GameObject::Create("Owner")->AddComponent<Owner>();
    Frames(50, 0.02f);
    EXPECT_EQ(owner->withDefault, owner->withNegative);
    // 50 frames of 0.02 s make 1 s, about ten periods. The margin of one covers the immediate
    // first run and rounding.
    EXPECT_NEAR(owner->withDefault, 10, 1);
}
