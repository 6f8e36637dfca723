/*
 * Drives figures through test controllers in fixed time steps and checks which state is current,
 * which is next and how far each has run. A typical test makes a figure, writes a parameter or
 * asks for a state, advances time and reads the info of layer 0 back. A trigger or crossfade takes
 * hold in a following Update, so the order of write, step and read matters. Behaviour callbacks go
 * to a log shared between tests, and faults in controller data are read from captured log
 * messages.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"

#include "AnimatorFigure.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// One static log serves every RecordingBehaviour, since the instances come from controller data
// and the test never constructs them. Entries stay from test to test, so clear it before
// comparing.
std::vector<std::string>& BehaviourLog()
{
    static std::vector<std::string> log;
    return log;
}

class RecordingBehaviour final : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Record("enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Record("update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Record("exit", info); }

private:
    static void Record(const char* what, const AnimatorStateInfo& info)
    {
        // States other than Idle and Walk, such as Jump, are logged as "?". Two decimals hide
        // float rounding in the summed times.
        const char* name = info.IsName("Idle") ? "Idle" : info.IsName("Walk") ? "Walk" : "?";
        BehaviourLog().push_back(fmt::format("{} {} {:.2f}", what, name, info.normalizedTime));
    }
};
ENGINE_REGISTER_BEHAVIOUR(RecordingBehaviour, "RecordingBehaviour");

class AnimatorStatesTest : public EngineTest {
protected:
    Animator& Make(const char* controller) { return animator_test::MakeFigure(controller); }
    // The default step of 0.125 is exact in binary, so six steps give exactly 0.75 and no
    // threshold is missed through rounding.
    static void Step(Animator& animator, int frames, float delta = 0.125f)
    {
        for (int i = 0; i < frames; ++i)
            animator.Update(delta);
    }
    // An info matching none of the four names gives "", which is how an absent next state appears
    // in the table.
    static std::string StateName(const AnimatorStateInfo& info)
    {
        for (const char* name : {"A", "B", "C", "D"})
            if (info.IsName(name))
                return name;
        return "";
    }
};

TEST_F(AnimatorStatesTest, TransitionTiming)
{
    struct Case {
        const char* name;
        std::function<void(Animator&)> drive;
        const char* current;
        const char* next; // "" outside a transition
        float currentTime;
    };
    // From B (reached after 8 frames), toward C.
    static constexpr auto towardC = [](Animator& a, int frames) {
        // Eight steps bring the figure to B at 0.25; the first step after the trigger opens the
        // blend to C. Being static, this lambda can be called by the ones below without a capture.
        Step(a, 8);
        a.SetTrigger("ToC");
        Step(a, frames);
    };
    // Step 6 puts A at 0.75 and opens the blend; two more steps use up its 0.25, so B is already
    // at 0.25 when it becomes current. The blend to C opens one step after the trigger and lasts
    // 0.5, or four steps, so the fifth shows C at 0.5. Eleven more give 0.5 + 1.375 = 1.875, and
    // the twelfth reaches 2.0 and leaves for A.
    const Case cases[] = {
        {"the exit time starts the blend", [](Animator& a) { Step(a, 6); }, "A", "B", 0.75f},
        {"a fixed duration ends it", [](Animator& a) { Step(a, 8); }, "B", "", 0.25f},
        {"a relative duration is a share of the source's length",
         [](Animator& a) { towardC(a, 4); },
         "B", "C", 0.75f},
        {"the relative blend ends after half a pass",
         [](Animator& a) { towardC(a, 5); },
         "C", "", 0.5f},
        {"the source's transitions interrupt",
         [](Animator& a) {
             // The blend to C must be running before ToD is set, otherwise this would not test an
             // interruption.
             towardC(a, 1);
             a.SetBool("ToD", true);
             Step(a, 1);
         },
         "D", "", 0.0f},
        {"without interruption the blend runs on",
         [](Animator& a) {
             // Here ToD is set just as the blend from A to B has opened, and the blend carries on:
             // A moves from 0.75 to 0.875.
             Step(a, 6);
             a.SetBool("ToD", true);
             Step(a, 1);
         },
         "A", "B", 0.875f},
        {"an exit time of 2 waits two passes",
         [](Animator& a) { towardC(a, 5 + 11); },
         "C", "", 1.875f},
        {"and then leaves",
         [](Animator& a) { towardC(a, 5 + 12); },
         "A", "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = Make("Animation/Timing");
        c.drive(animator);
        const AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(StateName(current), c.current);
        EXPECT_EQ(StateName(animator.GetNextAnimatorStateInfo(0)), c.next);
        EXPECT_EQ(animator.IsInTransition(0), *c.next != '\0');
        EXPECT_NEAR(current.normalizedTime, c.currentTime, 1e-4f);
        Object::DestroyImmediate(&animator.gameObject());
    }
}

TEST_F(AnimatorStatesTest, TransitionInfoAndTags)
{
    Animator& animator = Make("Animation/Timing");
    // Step 7 is one step into the blend: 0.125 of 0.25 is a progress of 0.5. A stays current until
    // the blend ends, so B's tag is found on the next state.
    Step(animator, 7);
    const AnimatorTransitionInfo info = animator.GetAnimatorTransitionInfo(0);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(info.duration, 0.25f);
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsTag("Busy"));
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsTag("Busy"));
}

TEST_F(AnimatorStatesTest, ATriggerIsConsumedByTheTransitionThatUsesIt)
{
    Animator& animator = Make("Animation/Locomotion");
    animator.SetTrigger("Jump");
    // Setting the trigger again leaves one pending flag, not a count of two, so a single
    // transition clears it.
    animator.SetTrigger("Jump");
    animator.Update(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Jump"));
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    Step(animator, 11, 0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Step(animator, 20, 0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorStatesTest, NormalizedTimeCountsPasses)
{
    Animator& animator = Make("Animation/Locomotion");
    animator.Play("Walk");
    const float deltas[] = {0.5f, 1.0f, 1.0f};
    const float expected[] = {0.5f, 1.5f, 2.5f};
    for (int i = 0; i < 3; ++i) {
        animator.Update(deltas[i]);
        const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
        EXPECT_FLOAT_EQ(info.normalizedTime, expected[i]);
        EXPECT_TRUE(info.IsName("Walk"));
        EXPECT_TRUE(info.IsName("Base Layer.Walk"));
        EXPECT_FLOAT_EQ(info.length, 1.0f);
        EXPECT_TRUE(info.loop);
    }
    // Speed scales the delta: 2.5 + 0.25 * 2 = 3.0.
    animator.speed = 2.0f;
    animator.Update(0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f);
    animator.Play("Walk", 0, 0.25f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorStatesTest, BehavioursAreCalledInOrderWithTheirTimes)
{
    BehaviourLog().clear();
    Animator& animator = Make("Animation/Locomotion");
    animator.Update(0.1f);
    animator.CrossFadeInFixedTime("Walk", 0.2f);
    animator.Update(0.1f);
    animator.Update(0.1f);
    // Entering comes before advancing, so Walk is entered at 0.00 and reaches 0.10 within the same
    // Update. The third Update completes the 0.2 blend, and there Idle gets its exit call in place
    // of an update.
    const std::vector<std::string> expected = {"enter Idle 0.00",  "update Idle 0.10", "enter Walk 0.00",
                                               "update Idle 0.20", "update Walk 0.10", "exit Idle 0.30",
                                               "update Walk 0.20"};
    EXPECT_EQ(BehaviourLog(), expected);
    EXPECT_NE(animator.GetBehaviour<RecordingBehaviour>(), nullptr);
}

TEST_F(AnimatorStatesTest, DampedFloatApproachesItsTarget)
{
    Animator& animator = Make("Animation/Locomotion");
    // Damping happens inside SetFloat, with no Update involved: each call moves the stored value
    // part of the way, so it must be repeated to arrive.
    animator.SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    const float first = animator.GetFloat("Speed");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 0.5f);
    for (int i = 0; i < 100; ++i)
        animator.SetFloat("Speed", 1.0f, 0.1f, 0.02f);
    EXPECT_NEAR(animator.GetFloat("Speed"), 1.0f, 1e-3f);
}

TEST_F(AnimatorStatesTest, ControllerParametersStartAtTheirDefaults)
{
    Animator& animator = Make("Animation/Locomotion");
    animator.SetFloat("Speed", 0.05f);
    // A zero delta binds the controller without advancing time.
    animator.Update(0.0f);
    EXPECT_TRUE(animator.RuntimeController() != nullptr);
    EXPECT_FALSE(animator.IsTriggerSet("Jump"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.05f); // written before the bind: kept
    EXPECT_EQ(animator.LayerCount(), 2);
    EXPECT_EQ(animator.GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
}

TEST_F(AnimatorStatesTest, FaultsInControllerDataAreReported)
{
    // The capture must exist before the figure is made and updated, or messages logged there would
    // be lost.
    LogCapture capture;
    Animator& animator = Make("Animation/Broken");
    animator.Update(0.1f);
    EXPECT_TRUE(capture.Contains(
        "animator controller Animation/Broken: layer \"Base Layer\" has a transition to unknown state \"Nowhere\""));
    EXPECT_TRUE(capture.Contains("animator controller Animation/Broken: no clip \"Animation/Clips/Missing\""));
    EXPECT_TRUE(capture.Contains("animator controller Animation/Broken: the transition to \"Lost\" has neither exit "
                                 "time nor condition and is left out"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Only"));
}

} // namespace
