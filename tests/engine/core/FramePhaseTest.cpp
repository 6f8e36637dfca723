/*
 * Checks the order in which one frame calls component hooks, engine systems and routines, and how
 * application and scene events reach the systems. The components, systems and handlers here append
 * a line to one shared list as they are called, and each test compares that whole list, so an
 * extra, absent or misplaced call fails it. Tests drive the runtime by hand through Step, the Send
 * calls or the SceneManager.
 */
#include "support/EngineTest.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {
// Lives at file scope so that components, systems and a captureless handler can all write to it.
// It outlasts a single test and therefore has to be cleared between them.
std::vector<std::string> calls;

class Stepper : public Component {
public:
    void Start() override { calls.push_back("Start"); }
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void LateUpdate() override { calls.push_back("LateUpdate"); }
    // The line is written when the routine resumes, not when it starts, so its place in the list
    // marks the moment end-of-frame waits are released.
    Routine AtEndOfFrame()
    {
        co_await WaitForEndOfFrame();
        calls.push_back("end-of-frame routine");
    }
};

// Writes each phase or event it hears under its prefix, which tells several recorders in one
// runtime apart.
class PhaseRecorder final : public EngineSystem {
public:
    explicit PhaseRecorder(std::string prefix = "") : prefix(std::move(prefix)) {}
    void RunPhase(FramePhase phase) override { calls.push_back(prefix + std::string(FramePhaseName(phase))); }
    void OnApplicationPause(bool paused) override { calls.push_back(prefix + (paused ? "pause" : "resume")); }
    // Losing focus throws before anything is recorded, so that event shows up in the error log and
    // not in the list.
    void OnApplicationFocus(bool focused) override
    {
        if (!focused)
            throw std::runtime_error("no focus");
        calls.push_back(prefix + "focus");
    }
    void OnApplicationQuit() override { calls.push_back(prefix + "quit"); }
    void OnSceneLoaded(Scene scene) override { calls.push_back(prefix + "loaded " + scene.Name()); }
    void OnSceneUnloaded(Scene) override { calls.push_back(prefix + "unloaded"); }

private:
    std::string prefix;
};

class Listener : public Component {
public:
    void OnApplicationQuit() override { calls.push_back("component quit"); }
};

class FramePhaseTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so clearing here gives every test an empty
    // list.
    FramePhaseTest() { calls.clear(); }
};
} // namespace

TEST_F(FramePhaseTest, SystemsRunInTheirPhasesBetweenTheComponentSteps)
{
    runtime.AddSystem(std::make_unique<PhaseRecorder>(),
                      {FramePhase::BeforePhysics, FramePhase::FixedStep, FramePhase::AfterPhysics,
                       FramePhase::BeforeUpdate, FramePhase::AfterUpdate, FramePhase::AnimatorMove,
                       FramePhase::AnimatorIK, FramePhase::AfterLateUpdate, FramePhase::Render,
                       FramePhase::EndOfFrame});
    auto* stepper = GameObject::Create("S")->AddComponent<Stepper>();
    stepper->StartRoutine(stepper->AtEndOfFrame());
    // A delta of 0.02 yields exactly one physics step, hence a single FixedUpdate and FixedStep in
    // the expected list.
    runtime.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "BeforePhysics", "FixedUpdate", "FixedStep", "AfterPhysics",
                                               "BeforeUpdate", "Update", "AfterUpdate", "AnimatorMove", "AnimatorIK",
                                               "LateUpdate", "AfterLateUpdate", "Render", "end-of-frame routine",
                                               "EndOfFrame"}));
}

TEST_F(FramePhaseTest, SystemsOfAPhaseRunInTheOrderAddedAndOnlyInThePhasesTheyJoined)
{
    // Render is named first on purpose: the frame decides the order of phases, not this list.
    // System c. joins no phase and so must not appear at all.
    runtime.AddSystem(std::make_unique<PhaseRecorder>("a."), {FramePhase::Render, FramePhase::AfterUpdate});
    runtime.AddSystem(std::make_unique<PhaseRecorder>("b."), {FramePhase::AfterUpdate});
    runtime.AddSystem(std::make_unique<PhaseRecorder>("c."));
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.AfterUpdate", "b.AfterUpdate", "a.Render"}));
}

TEST_F(FramePhaseTest, FixedStepSystemsRunOncePerPhysicsStep)
{
    runtime.AddSystem(std::make_unique<PhaseRecorder>(), {FramePhase::FixedStep});
    struct Case {
        float timeScale;
        float delta;
        int steps;
    };
    // The last case has the longest delta but a time scale of 0, so no game time passes and no
    // step is due.
    for (const Case& c : {Case{1.0f, 0.05f, 2}, Case{1.0f, 0.01f, 0}, Case{0.0f, 0.1f, 0}}) {
        SCOPED_TRACE(c.delta);
        Time::SetTimeScale(c.timeScale);
        // Two steps out of 0.05 can leave a remainder, which together with the next case's 0.01
        // might make up a step where none is expected.
        runtime.Clocks().fixedAccumulator = 0.0;
        calls.clear();
        runtime.Step(c.delta);
        // Builds a list of c.steps copies; for 0 steps it is empty.
        EXPECT_EQ(calls, std::vector<std::string>(c.steps, "FixedStep"));
    }
}

TEST_F(FramePhaseTest, SystemsHearApplicationEventsAfterComponentsAndAThrowIsLogged)
{
    GameObject::Create("L")->AddComponent<Listener>();
    runtime.AddSystem(std::make_unique<PhaseRecorder>("a."));
    runtime.AddSystem(std::make_unique<PhaseRecorder>("b."));
    LogCapture log;
    runtime.SendApplicationPause(true);
    // Both recorders throw here, so the list goes straight from the pauses to the regained focus.
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationFocus(true);
    runtime.SendApplicationQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.pause", "b.pause", "a.focus", "b.focus", "component quit", "a.quit",
                                               "b.quit"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2); // each system's failed focus, the other still heard it
    // The message ends with the system's class, the hook that threw and the exception's own text.
    EXPECT_THAT(log.Entries()[0].message, ::testing::EndsWith("PhaseRecorder.OnApplicationFocus: no focus"));
}

TEST_F(FramePhaseTest, SystemsHearScenesLoadedAndUnloadedBeforeTheHandlers)
{
    runtime.AddSystem(std::make_unique<PhaseRecorder>());
    SceneManager::SceneLoaded() += [](Scene scene, LoadSceneMode) { calls.push_back("handler loaded " + scene.Name()); };
    // Loading without a mode replaces the open scene, which accounts for the leading "unloaded".
    // The additive load below unloads nothing.
    SceneManager::LoadSceneNow("Simple");
    SceneManager::LoadSceneNow("Extra", LoadSceneMode::Additive);
    SceneManager::UnloadSceneAsync("Extra");
    // The unload is asynchronous, so a frame runs before the list is compared.
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"unloaded", "loaded Simple", "handler loaded Simple", "loaded Extra",
                                               "handler loaded Extra", "unloaded"}));
}
