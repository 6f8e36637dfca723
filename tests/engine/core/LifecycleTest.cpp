/*
 * Checks when the runtime calls a component's lifecycle methods, in which order, and how the
 * clocks advance with the frames. Recorders append "name.Method" to one shared list; a test builds
 * objects, drives frames with runtime.Step or Frames, and compares the list with the expected
 * sequence. The list outlives a test, so the fixture empties it first, and tests empty it again to
 * drop what their setup logged. A zero-length step brings Start, Update and LateUpdate but no
 * FixedUpdate, which keeps several expected sequences short.
 */
#include "support/EngineTest.h"

#include "engine/core/Time.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> calls;

// Name is read at each call, so whatever AddComponent triggers before SetName is logged with an
// empty name: ".Awake", not "r.Awake".
class Recorder : public Component {
public:
    void Awake() override { calls.push_back(Name() + ".Awake"); }
    void OnEnable() override { calls.push_back(Name() + ".OnEnable"); }
    void Start() override { calls.push_back(Name() + ".Start"); }
    void FixedUpdate() override { calls.push_back(Name() + ".FixedUpdate"); }
    void Update() override { calls.push_back(Name() + ".Update"); }
    void LateUpdate() override { calls.push_back(Name() + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(Name() + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(Name() + ".OnDestroy"); }
};

class Quiet : public Component {};

// AddComponent runs Awake and OnEnable at once on an active object, before the name is set;
// clearing the list afterwards drops those two entries. It also drops what other recorders logged
// so far, so a test that needs earlier entries must read them before calling this.
Recorder* AddRecorder(GameObject& object, const std::string& name)
{
    auto* r = object.AddComponent<Recorder>();
    r->SetName(name);
    calls.clear();
    return r;
}

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { calls.clear(); }
};
} // namespace

TEST_F(LifecycleTest, StepsRunInOrderOnAnActiveObject)
{
    GameObject* object = GameObject::Create("A");
    auto* r = object->AddComponent<Recorder>();
    r->SetName("r");
    EXPECT_EQ(calls, (std::vector<std::string>{".Awake", ".OnEnable"})); // named after Awake
    calls.clear();
    runtime.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation)
{
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    AddRecorder(*object, "r");
    runtime.Step(0.02f);
    EXPECT_TRUE(calls.empty());
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    calls.clear();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyWhenEnabled)
{
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    auto* r = AddRecorder(*object, "r");
    // Awake needs only an active object, while OnEnable and Start also need the component enabled.
    // Disabling it before the first activation separates the two: the activation and a whole frame
    // leave just "r.Awake".
    r->SetEnabled(false);
    object->SetActive(true);
    runtime.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    calls.clear();
    r->SetEnabled(true);
    runtime.Step(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame)
{
    GameObject* object = GameObject::Create("A");
    AddRecorder(*object, "r");
    Ref<GameObject> ref(object);
    Object::Destroy(object);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(calls.empty());
    runtime.Step(0.02f);
    EXPECT_FALSE(ref);
    // ASSERT rather than EXPECT, because the next line indexes size() - 2, which would wrap around
    // on a shorter list. What the object logged earlier in its last frame is left open.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "r.OnDisable");
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren)
{
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform().SetParent(&parent->transform());
    Ref<GameObject> childRef(child);
    Ref<Recorder> recorder(AddRecorder(*child, "c"));
    Object::Destroy(parent);
    runtime.Step(0.02f);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject)
{
    GameObject* object = GameObject::Create("A");
    auto* r = AddRecorder(*object, "r");
    Object::Destroy(r);
    runtime.Step(0.02f);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(object->Components().size(), 1u); // the transform
}

TEST_F(LifecycleTest, DelayedDestructionWaitsForGameTime)
{
    GameObject* object = GameObject::Create("A");
    Ref<GameObject> ref(object);
    Object::Destroy(object, 0.1f);
    // Four frames make 0.08, short of the 0.1 delay; two more make 0.12, past it. Nothing is
    // checked at 0.10 itself, where rounding of the summed floats could decide.
    Frames(4, 0.02f);
    EXPECT_TRUE(ref);
    Frames(2, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ExceptionInAStepIsLoggedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject* object = GameObject::Create("A");
    // Added before the recorder and with the same order, so its Update throws first and "r.Update"
    // can be in the list only if dispatch went on after the exception.
    object->AddComponent<Thrower>();
    AddRecorder(*GameObject::Create("B"), "r");
    LogCapture log;
    runtime.Step(0.02f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "r.Update"), calls.end());
}

TEST_F(LifecycleTest, UpdateOrderFollowsDeclaredOrderThenCreation)
{
    struct Late : Recorder {
        static void Declare(Declaration<Late>& d) { d.Order(100); }
    };
    struct Early : Recorder {
        static void Declare(Declaration<Early>& d) { d.Order(-100); }
    };
    // Added in the reverse of the expected order, so creation order alone would give late, plain,
    // early. Plain declares no order and lands between -100 and 100.
    GameObject* object = GameObject::Create("A");
    object->AddComponent<Late>()->SetName("late");
    object->AddComponent<Recorder>()->SetName("plain");
    object->AddComponent<Early>()->SetName("early");
    runtime.Step(0.02f);
    calls.clear();
    // The first step has used up the Start calls, and zero time brings no FixedUpdate, which
    // leaves Update and LateUpdate. All three Updates come before the first LateUpdate: the order
    // holds within a phase, not per component.
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early.Update", "plain.Update", "late.Update", "early.LateUpdate",
                                               "plain.LateUpdate", "late.LateUpdate"}));
}

// Re-enabled components take their place back; enough leaving at once closes the holes; a newcomer that
// belongs before others is laid in between.
TEST_F(LifecycleTest, UpdateOrderHoldsAcrossReEnables)
{
    struct Early : Recorder {
        static void Declare(Declaration<Early>& d) { d.Order(-100); }
    };
    GameObject* object = GameObject::Create("A");
    std::vector<Recorder*> recorders;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        recorders.push_back(object->AddComponent<Recorder>());
        recorders.back()->SetName(name);
    }
    runtime.Step(0.0f);
    // Runs one frame and returns the names that got Update, in call order, as "a b c ". The dot in
    // ".Update" matters: "a.LateUpdate" also ends in "Update" but not in ".Update".
    auto updates = [&] {
        calls.clear();
        runtime.Step(0.0f);
        std::string order;
        for (const std::string& call : calls)
            if (call.ends_with(".Update"))
                order += call.substr(0, call.find('.')) + " ";
        return order;
    };
    recorders[1]->SetEnabled(false);
    recorders[1]->SetEnabled(true);
    EXPECT_EQ(updates(), "a b c d e ");
    recorders[3]->SetEnabled(false);
    EXPECT_EQ(updates(), "a b c e ");
    recorders[3]->SetEnabled(true);
    EXPECT_EQ(updates(), "a b c d e ");
    for (int i : {0, 1, 2, 3})
        recorders[static_cast<std::size_t>(i)]->SetEnabled(false);
    EXPECT_EQ(updates(), "e ");
    // They come back as c, then a, yet run as a, c: creation decides among equals, not the time of
    // enabling. Early is the youngest, but its order puts it in front.
    recorders[2]->SetEnabled(true);
    recorders[0]->SetEnabled(true);
    object->AddComponent<Early>()->SetName("early");
    EXPECT_EQ(updates(), "early a c e ");
    recorders[3]->SetEnabled(true);
    recorders[1]->SetEnabled(true);
    EXPECT_EQ(updates(), "early a b c d e ");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame)
{
    struct Spawner : Component {
        void Update() override
        {
            // Without this guard the second frame would spawn another recorder, and AddRecorder
            // would wipe the list in the middle of that frame.
            if (!done)
                AddRecorder(gameObject(), "spawned");
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("A")->AddComponent<Spawner>();
    runtime.Step(0.0f);
    // The recorder exists since the Update phase, yet the list is empty: it missed even this
    // frame's LateUpdate, so it did not get LateUpdate ahead of its Start.
    EXPECT_EQ(calls, (std::vector<std::string>{}));
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsWithoutStepsDoNotJoinDispatch)
{
    EXPECT_FALSE(TypeOf<Quiet>().runsPhase[static_cast<int>(Phase::Update)]);
    EXPECT_TRUE(TypeOf<Recorder>().runsPhase[static_cast<int>(Phase::Update)]);
}

// A type that defines only some of the steps gets exactly those, also when it inherits them from a base of its
// own; the others are passed by.
TEST_F(LifecycleTest, TypesDefiningSomeStepsGetThoseSteps)
{
    struct OnlyEnable : Component {
        void OnEnable() override { calls.push_back("OnlyEnable.OnEnable"); }
    };
    struct OnlyStart : Component {
        void Start() override { calls.push_back("OnlyStart.Start"); }
    };
    // A Start overloaded, or hidden by another signature, still counts as a Start of its own.
    struct OverloadsStart : Component {
        void Start() override { calls.push_back("OverloadsStart.Start"); }
        void Start(int) {}
    };
    // Start(int) hides the inherited Start() without overriding it, so a call through the base
    // reaches the base's own Start and this entry must not appear in the list.
    struct HidesStart : Component {
        void Start(int) { calls.push_back("HidesStart.Start(int)"); }
    };
    struct OnlyDisable : Component {
        void OnDisable() override { calls.push_back("OnlyDisable.OnDisable"); }
    };
    // OnDisable comes from the base one level up. It logs the base's name, which is why
    // "OnlyDisable.OnDisable" is expected twice in a row.
    struct InheritsThem : OnlyDisable {
        void Awake() override { calls.push_back("InheritsThem.Awake"); }
    };
    EXPECT_FALSE(TypeOf<Quiet>().definesOnEnable || TypeOf<Quiet>().definesStart || TypeOf<Quiet>().definesOnDisable);
    EXPECT_TRUE(TypeOf<InheritsThem>().definesOnDisable);
    EXPECT_FALSE(TypeOf<InheritsThem>().definesOnEnable);

    GameObject* object = GameObject::Create("A");
    object->AddComponent<OnlyEnable>();
    object->AddComponent<OnlyStart>();
    object->AddComponent<OverloadsStart>();
    object->AddComponent<HidesStart>();
    object->AddComponent<OnlyDisable>();
    object->AddComponent<InheritsThem>();
    object->AddComponent<Quiet>();
    runtime.Step(0.0f);
    object->SetActive(false);
    object->SetActive(true);
    runtime.Step(0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"OnlyEnable.OnEnable", "InheritsThem.Awake", "OnlyStart.Start",
                                               "OverloadsStart.Start", "OnlyDisable.OnDisable", "OnlyDisable.OnDisable",
                                               "OnlyEnable.OnEnable"}));
}

// --- time ---

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime)
{
    struct Counter : Component {
        void FixedUpdate() override
        {
            ++steps;
            delta = Time::DeltaTime();
        }
        int steps = 0;
        float delta = 0.0f;
    };
    auto* c = GameObject::Create("A")->AddComponent<Counter>();
    runtime.Step(0.05f); // 2 steps, 0.01 left over
    EXPECT_EQ(c->steps, 2);
    EXPECT_FLOAT_EQ(c->delta, 0.02f);
    runtime.Step(0.01f); // 0.02 accumulated
    EXPECT_EQ(c->steps, 3);
    Time::SetTimeScale(0.0f);
    runtime.Step(0.1f);
    EXPECT_EQ(c->steps, 3);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // 0.02 at scale 2 is 0.04 of game time, two steps more: 3 + 2 = 5.
    Time::SetTimeScale(2.0f);
    runtime.Step(0.02f);
    EXPECT_EQ(c->steps, 5);
}

TEST_F(LifecycleTest, ClocksAdvanceOnlyWhenStepped)
{
    Time::SetTimeScale(0.5f);
    // Ten frames of 0.1 give 1.0 unscaled and, at half speed, 0.5 scaled. The realtime clock is
    // also the sum of the steps, so the result does not depend on how fast the test runs.
    Frames(10, 0.1f);
    EXPECT_NEAR(Time::Now(), 0.5f, 1e-5);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0f, 1e-5);
    EXPECT_EQ(Time::FrameCount(), 10);
    runtime.Step(1.0f); // cut to the maximum frame length for scaled time
    // The frame is cut to 1/3 first and scaled after: 1/3 * 0.5 = 0.1667. Scaling first would give
    // 0.5, cut to 0.3333.
    EXPECT_NEAR(Time::DeltaTime(), 0.5f / 3.0f, 1e-5);
}

TEST_F(LifecycleTest, ApplicationEventsReachLiveComponentsOnly)
{
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
        void OnApplicationFocus(bool focused) override
        {
            // Throws before it records, so the lost focus leaves a log line and no entry in seen;
            // the later events must still arrive.
            if (!focused)
                throw std::runtime_error("no focus");
            seen.push_back("focus");
        }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* live = GameObject::Create("Live")->AddComponent<Listener>();
    auto* sleeping = GameObject::Create("Sleeping")->AddComponent<Listener>();
    sleeping->gameObject().SetActive(false);
    LogCapture log;
    runtime.SendApplicationPause(true);
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationFocus(true);
    runtime.SendApplicationQuit();
    EXPECT_EQ(live->seen, (std::vector<std::string>{"pause", "focus", "quit"}));
    EXPECT_TRUE(sleeping->seen.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Listener.OnApplicationFocus: no focus"));
}
