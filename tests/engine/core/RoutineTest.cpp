/*
 * Checks the routines and delayed calls of components against frames driven one by one. Runner's
 * coroutines append to the log of their own component, often with the frame count, so a test can
 * tell in which frame a routine was resumed. Calling a coroutine only makes it; StartRoutine runs
 * it to its first wait, and later frames resume it until it ends, fails or is stopped.
 * RunningCount then shows whether the scheduler still holds anything.
 */
#include "support/EngineTest.h"

#include "engine/core/Routine.h"
#include "engine/core/RoutineFrameRoom.h"
#include "engine/core/Time.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine WaitThenMark(float seconds)
    {
        log.push_back("begin");
        co_await WaitForSeconds(seconds);
        log.push_back("after " + std::to_string(Time::FrameCount()));
    }
    // Logs before each wait and waits once more after the last entry. EveryFrame(2) therefore logs
    // at the start and in the next frame, but counts as running until the frame after that; the
    // checks of RunningCount depend on this.
    Routine EveryFrame(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            log.push_back("frame " + std::to_string(Time::FrameCount()));
            co_await NextFrame();
        }
    }
    Routine Inner()
    {
        log.push_back("inner begin");
        co_await NextFrame();
        log.push_back("inner end");
    }
    Routine Outer()
    {
        log.push_back("outer begin");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Realtime()
    {
        co_await WaitForSecondsRealtime(0.1f);
        log.push_back("realtime");
    }
    Routine StopsEverything()
    {
        co_await NextFrame();
        // Stops the routine it is called from as well. That one still runs on to its next wait, so
        // "after stop" is logged, and is then not resumed.
        StopAllRoutines();
        log.push_back("after stop");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Throws()
    {
        // The wait puts the exception into a later frame, where the scheduler resumes the routine,
        // and not into StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("routine failed");
    }
    Routine ThrowsAnything()
    {
        co_await NextFrame();
        // Not a std::exception, so there is no what() to print and the log line says "unknown
        // exception".
        throw 7;
    }
    void Fire() { log.push_back("fired " + std::to_string(Time::FrameCount())); }
    void Misfire() { throw std::runtime_error("misfired"); }
    static void Declare(Declaration<Runner>& d) { d.Operation("Fire", &Runner::Fire).Operation("Misfire", &Runner::Misfire); }
};

class RoutineTest : public EngineTest {
protected:
    Runner& Make() { return *GameObject::Create("R")->AddComponent<Runner>(); }
};
} // namespace

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceAndResumesAfterScaledTime)
{
    Runner& r = Make();
    r.StartRoutine(r.WaitThenMark(0.1f));
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
    // Four frames make 0.08, short of 0.1; the fifth reaches 0.10 and has to end the wait itself,
    // which the frame count in "after 5" confirms.
    Frames(4, 0.02f);
    EXPECT_EQ(r.log.size(), 1u);
    Frames(1, 0.02f);
    EXPECT_EQ(r.log.back(), "after 5");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame)
{
    Runner& r = Make();
    r.StartRoutine(r.EveryFrame(3));
    Frames(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst)
{
    Runner& r = Make();
    r.StartRoutine(r.Outer());
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin"}));
    // One frame ends Inner, and Outer goes on in that same frame instead of waiting for another.
    Frames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines)
{
    Runner& r = Make();
    r.StartRoutine(r.EveryFrame(10));
    Frames(1);
    r.gameObject().SetActive(false);
    Frames(2);
    // Activating the object again does not bring the routine back: the log stays at "frame 0" and
    // "frame 1".
    r.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(r.log.size(), 2u);

    Runner& other = Make();
    other.StartRoutine(other.EveryFrame(10));
    Object::Destroy(&other.gameObject());
    Frames(2);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopThem)
{
    Runner& r = Make();
    r.StartRoutine(r.EveryFrame(3));
    r.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(RoutineTest, StopAllFromInsideARoutine)
{
    Runner& r = Make();
    r.StartRoutine(r.StopsEverything());
    r.StartRoutine(r.EveryFrame(10));
    Frames(3);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "never"), 0);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "after stop"), 1);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneRoutineByHandle)
{
    Runner& r = Make();
    RoutineHandle handle = r.StartRoutine(r.EveryFrame(10));
    r.StopRoutine(handle);
    Frames(2);
    EXPECT_EQ(r.log.size(), 1u);
    EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, UnscaledWaitsRunWhilePaused)
{
    Runner& r = Make();
    r.StartRoutine(r.WaitThenMark(0.01f));
    r.StartRoutine(r.Realtime());
    Time::SetTimeScale(0.0f);
    // Ten frames make 0.2 unscaled, past the 0.1 of the realtime wait, while game time stands
    // still. The two entries are "begin" and "realtime".
    Frames(10, 0.02f);
    EXPECT_EQ(std::count(r.log.begin(), r.log.end(), "realtime"), 1);
    EXPECT_EQ(r.log.size(), 2u); // the scaled wait never ends while paused
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits)
{
    struct Waiter : Component {
        bool flag = false;
        int resumed = 0;
        int endOfFrame = 0;
        Routine UntilFlag()
        {
            // The condition is checked again in later frames and reads the member through this, so
            // setting flag from outside ends the wait.
            co_await WaitUntil([this] { return flag; });
            ++resumed;
        }
        Routine AtEnd()
        {
            co_await WaitForEndOfFrame();
            ++endOfFrame;
        }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    w->StartRoutine(w->UntilFlag());
    w->StartRoutine(w->AtEnd());
    Frames(2);
    EXPECT_EQ(w->resumed, 0);
    EXPECT_EQ(w->endOfFrame, 1);
    w->flag = true;
    Frames(1);
    EXPECT_EQ(w->resumed, 1);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALogLineNamingItsOwner)
{
    struct Case {
        Routine (Runner::*routine)();
        const char* line;
    };
    for (const Case& c : {Case{&Runner::Throws, "A routine of Runner on \"R\" failed: routine failed"},
                          Case{&Runner::ThrowsAnything, "A routine of Runner on \"R\" failed: unknown exception"}}) {
        SCOPED_TRACE(c.line);
        Runner& r = Make();
        LogCapture log;
        r.StartRoutine((r.*c.routine)());
        r.StartRoutine(r.EveryFrame(3));
        // The failing routine ends in the first frame. EveryFrame(3) needs three frames to end, so
        // after two it is the one still running.
        Frames(2);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
        EXPECT_EQ(runtime.Routines().RunningCount(), 1u); // the other routine goes on
        // Destroyed at once rather than at the end of a frame, so that its remaining routine does
        // not carry over into the next round.
        Object::DestroyImmediate(&r.gameObject());
    }
}

TEST_F(RoutineTest, ThrowingDelayedCallIsLoggedWithItsOwnerAndRepeats)
{
    Runner& r = Make();
    LogCapture log;
    r.InvokeRepeating("Misfire", 0.0f, 0.02f);
    Frames(2);
    // One error per frame: a delay of 0 means the next frame, not a call from within
    // InvokeRepeating, and a call that threw is still repeated.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The delayed call \"Misfire\" of Runner on \"R\" failed: misfired"));
    EXPECT_TRUE(r.IsInvoking("Misfire"));
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsByName)
{
    Runner& r = Make();
    r.Invoke("Fire", 0.05f);
    Frames(2);
    EXPECT_TRUE(r.log.empty());
    EXPECT_TRUE(r.IsInvoking("Fire"));
    Frames(1);
    EXPECT_EQ(r.log, (std::vector<std::string>{"fired 3"}));
    EXPECT_FALSE(r.IsInvoking("Fire"));

    r.log.clear();
    r.InvokeRepeating("Fire", 0.0f, 0.04f);
    Frames(5);
    EXPECT_EQ(r.log.size(), 3u);
    r.CancelInvoke("Fire");
    Frames(5);
    EXPECT_EQ(r.log.size(), 3u);
}

TEST_F(RoutineTest, UnknownOperationNameIsRefusedWithALogLine)
{
    Runner& r = Make();
    LogCapture log;
    r.Invoke("NoSuchOperation", 0.0f);
    // The name is looked up when Invoke is called, so the error comes before any frame has run and
    // nothing is scheduled.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runner has no operation named \"NoSuchOperation\""));
    EXPECT_FALSE(r.IsInvoking("NoSuchOperation"));
}

// Stopping, cancelling and destroying touch only the object concerned; the others keep their routines and calls.
TEST_F(RoutineTest, EachObjectKeepsItsOwnRoutinesAndCalls)
{
    std::vector<Runner*> runners;
    for (int i = 0; i < 4; ++i) {
        runners.push_back(&Make());
        runners.back()->StartRoutine(runners.back()->EveryFrame(100));
        runners.back()->InvokeRepeating("Fire", 0.0f, 0.02f);
    }
    RoutineHandle foreign = runners[0]->StartRoutine(runners[0]->EveryFrame(100));
    runners[1]->StopRoutine(foreign); // a handle stops only its own component's routine
    runners[1]->gameObject().SetActive(false);
    runners[2]->CancelInvoke();
    Object::Destroy(&runners[3]->gameObject());
    Frames(1);
    // Five routines were started, one on each runner and the foreign one. Deactivating runner 1
    // and destroying runner 3 take one each, which leaves 3; the StopRoutine with a foreign handle
    // takes none.
    EXPECT_EQ(runtime.Routines().RunningCount(), 3u);
    EXPECT_TRUE(runners[0]->IsInvoking("Fire"));
    EXPECT_TRUE(runners[1]->IsInvoking("Fire")); // deactivation stops routines, not delayed calls
    EXPECT_FALSE(runners[2]->IsInvoking("Fire"));
    runners[0]->CancelInvoke("Fire");
    runners[0]->Invoke("Fire", 0.0f); // made again from a freed record
    Frames(1);
    // A count of 2 would mean that the cancelled repeating call still fired beside the new single
    // one.
    EXPECT_EQ(std::count(runners[0]->log.begin(), runners[0]->log.end(), "fired 2"), 1);
    EXPECT_FALSE(runners[0]->IsInvoking("Fire"));
}

// A routine that changes what it waits for is resumed at each resume point it asks for, also after another
// routine waiting there was stopped.
TEST_F(RoutineTest, WaitsForTheStepAndTheFrameEndAlternate)
{
    struct Alternator : Component {
        std::vector<std::string> seen;
        Routine Alternate()
        {
            for (int i = 0; i < 2; ++i) {
                co_await WaitForFixedUpdate();
                seen.push_back("step " + std::to_string(Time::FrameCount()));
                co_await WaitForEndOfFrame();
                seen.push_back("end " + std::to_string(Time::FrameCount()));
            }
        }
        Routine StepForever()
        {
            for (;;)
                co_await WaitForFixedUpdate();
        }
    };
    auto* stopped = GameObject::Create("Stopped")->AddComponent<Alternator>();
    // Waits at the fixed step without an end of its own; deactivating its object removes it there
    // before Alternate begins to wait at the same point.
    stopped->StartRoutine(stopped->StepForever());
    stopped->gameObject().SetActive(false);
    auto* a = GameObject::Create("A")->AddComponent<Alternator>();
    a->StartRoutine(a->Alternate());
    Frames(3);
    // Both waits of one pass end in the same frame, step before end, and the second pass takes the
    // next frame. So two frames finish the routine and the third must add nothing.
    EXPECT_EQ(a->seen, (std::vector<std::string>{"step 1", "end 1", "step 2", "end 2"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// An ended routine's record and frame serve the next start: the new routine waits for what it asks, answers to
// its own handle only, and a stale handle of the old one stops nothing.
TEST_F(RoutineTest, ARoutineStartedAfterAnotherEndedKeepsNothingOfIt)
{
    struct Waiter : Component {
        bool flag = false;
        Routine UntilFlag() { co_await WaitUntil([this] { return flag; }); }
    };
    auto* w = GameObject::Create("W")->AddComponent<Waiter>();
    RoutineHandle first = w->StartRoutine(w->UntilFlag());
    // Copied before the stop, so a handle to the ended routine remains to be tried afterwards.
    const RoutineHandle stale = first;
    w->StopRoutine(first);
    Runner& r = Make();
    r.StartRoutine(r.WaitThenMark(0.1f));
    w->flag = true; // the old condition holds, which the new wait must not see
    RoutineHandle copy = stale;
    w->StopRoutine(copy);
    r.StopRoutine(copy);
    Frames(4, 0.02f);
    // Had the new routine taken over the old condition, which is true by now, it would have
    // resumed in the first of these frames.
    EXPECT_EQ(r.log, (std::vector<std::string>{"begin"}));
    Frames(1, 0.02f);
    EXPECT_EQ(r.log.back(), "after 5");

    r.log.clear();
    for (int round = 0; round < 3; ++round) { // each round's record and frame come back for the next
        r.StartRoutine(r.EveryFrame(2));
        Frames(2);
    }
    EXPECT_EQ(r.log.size(), 6u);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// More routines at once than the scheduler made records for: the records made later serve too, and those
// already running keep theirs.
TEST_F(RoutineTest, MoreRoutinesAtOnceThanEverBeforeAllRunToTheirEnd)
{
    Runner& r = Make();
    constexpr int Count = 1500;
    for (int i = 0; i < Count; ++i)
        r.StartRoutine(r.EveryFrame(2));
    EXPECT_EQ(runtime.Routines().RunningCount(), static_cast<std::size_t>(Count));
    Frames(1);
    // Two entries each, one at the start and one in this frame, yet all still run because of the
    // wait after the last entry; the next frame ends them without a new entry.
    EXPECT_EQ(r.log.size(), static_cast<std::size_t>(Count * 2));
    EXPECT_EQ(runtime.Routines().RunningCount(), static_cast<std::size_t>(Count));
    Frames(1);
    EXPECT_EQ(r.log.size(), static_cast<std::size_t>(Count * 2));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

// Rooms held for a routine keep its frames made for all of them beyond the common reserve: the peak of them
// running at once makes none, and rooms dropped and taken again (the next scene's weapons) make no more. A frame
// too big for the lists holds no room, even right after one that does.
TEST_F(RoutineTest, RoomsHeldForARoutineHaveItsPeakMadeAhead)
{
    struct Big : Component {
        int seen = 0;
        Routine Hold()
        {
            std::array<int, 2048> kept{}; // lives across the wait, so it is in the frame
            kept.back() = 1;
            co_await NextFrame();
            seen += kept.back();
        }
    };
    Runner& r = Make();
    constexpr std::size_t Count = 100;
    std::vector<RoutineFrameRoom> rooms;
    rooms.reserve(Count);
    for (std::size_t i = 0; i < Count; ++i)
        rooms.emplace_back(r.EveryFrame(2));
    // Asked of one room, yet more than 100: the count covers more than the room it is asked of, so
    // front and back can be compared below.
    const std::size_t made = rooms.front().FramesMade();
    EXPECT_GT(made, Count);
    EXPECT_EQ(r.log.size(), 0u); // the samples never ran

    for (std::size_t i = 0; i < Count; ++i)
        r.StartRoutine(r.EveryFrame(2));
    // All 100 run at once here, and the number made has not moved: their frames were there
    // already.
    EXPECT_EQ(rooms.back().FramesMade(), made);
    Frames(2);
    EXPECT_EQ(r.log.size(), Count * 2);

    rooms.clear();
    for (std::size_t i = 0; i < Count; ++i)
        rooms.emplace_back(r.EveryFrame(2));
    EXPECT_EQ(rooms.back().FramesMade(), made);

    auto* big = GameObject::Create("Big")->AddComponent<Big>();
    // The array alone takes 8192 bytes with 4-byte ints. Such a routine still runs as usual; it
    // just gets nothing made ahead.
    const RoutineFrameRoom none(big->Hold());
    EXPECT_EQ(none.FramesMade(), 0u);
    big->StartRoutine(big->Hold());
    Frames(1);
    EXPECT_EQ(big->seen, 1);
}
