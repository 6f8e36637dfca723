/*
 * Checks what an animator does to a figure: bone poses, root motion, events, blend weights, IK and
 * the change of controllers. Most of it works by hand: a test builds a figure, picks a state or a
 * parameter, calls Update with a time and reads the bones or the state info. The choices show in
 * the pose after an Update, so Update(0.0f) is used to apply them without moving the clip on. One
 * test runs whole frames instead, to cover update modes and the time scale.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/core/Resources.h"
#include "engine/animation/InverseKinematics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include "AnimatorFigure.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using namespace animator_test;

namespace {

// Sums the root motion the animator reports at each call. Being a move receiver, it also takes
// that motion over: the animator then leaves its own transform where it is.
class MoveRecorder final : public Component, public AnimatorMoveReceiver {
public:
    void OnAnimatorMove() override { moved = moved + GetComponent<Animator>()->DeltaPosition(); }
    Vector3 moved;
};

// Sets the left hand's goal anew in each IK call, at full weight, and notes which layer asked, so
// a test can count the passes.
class HandReacher final : public Component, public AnimatorIKReceiver {
public:
    void OnAnimatorIK(int layer) override
    {
        auto* animator = GetComponent<Animator>();
        animator->SetIKPosition(AvatarIKGoal::LeftHand, target);
        animator->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
        layers.push_back(layer);
    }
    Vector3 target;
    std::vector<int> layers;
};

// Compares axis by axis with no regard for angles that wrap: 359.9 and 0 count as far apart.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class AnimatorMotionTest : public EngineTest {
protected:
    Animator& Make(const char* controller = "Animation/Locomotion") { return MakeFigure(controller); }
    // The path starts below the animator's own object. The result is dereferenced unchecked, so
    // the bone must exist.
    static Transform& Bone(Animator& animator, const char* path) { return *animator.transform().Find(path); }
};

TEST_F(AnimatorMotionTest, EventsFireOncePerPassAlsoWhenAnUpdateStepsOverThem)
{
    // Walk lasts one second and carries an event 1 between 0.2 and 0.3 and an event 2 at up to
    // 0.75.
    Animator& animator = Make();
    auto* listener = animator.GetComponent<FootstepListener>();
    animator.Play("Walk");
    animator.Update(0.2f);
    EXPECT_TRUE(listener->steps.empty());
    animator.Update(0.1f);
    EXPECT_EQ(listener->steps, std::vector<int>({1}));
    animator.Update(0.45f); // to 0.75 exactly: the end of the span counts
    EXPECT_EQ(listener->steps, std::vector<int>({1, 2}));
    animator.Update(2.0f); // to 2.75: two passes in one update
    // From 0.75 to 2.75 the clip passes both events twice more, in order. The 2 at 0.75 itself is
    // not fired again: a span leaves out its start and includes its end.
    EXPECT_EQ(listener->steps, std::vector<int>({1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(animator.FiringEvent(), nullptr);
}

TEST_F(AnimatorMotionTest, RootMotionSumsToTheClipsDisplacementOverOnePass)
{
    struct Case {
        const char* state;
        int updates;
        Vector3 displacement;
        float yaw;
    };
    // The same state is run in many updates and in one. The sum must not depend on the step, even
    // for Turn, where the direction changes along the way.
    const Case cases[] = {
        {"Walk", 10, {0, 0, 1}, 0},
        {"Walk", 1, {0, 0, 1}, 0},
        {"Turn", 8, {0, 0, 1}, 90},
        {"Turn", 1, {0, 0, 1}, 90},
        {"MirroredWalk", 4, {0, 0, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " in " + std::to_string(c.updates));
        Animator& animator = Make();
        animator.applyRootMotion = true;
        animator.transform().SetPosition({2, 0, 3});
        animator.Play(c.state);
        // The steps add up to one second, a full pass: Turn in 8 updates advances by 0.125 s each.
        for (int i = 0; i < c.updates; ++i)
            animator.Update(1.0f / static_cast<float>(c.updates));
        // Starting away from the origin shows that the motion is added to the position and does
        // not replace it: Walk ends at (2, 0, 4).
        ExpectNear(animator.transform().Position(), Vector3(2, 0, 3) + c.displacement);
        // Measures the angle between two rotations, which spares the test from Euler angles that
        // describe the same turn in different numbers.
        EXPECT_NEAR(Quaternion::Angle(animator.transform().Rotation(), Quaternion::Euler(0, c.yaw, 0)), 0.0f, 0.05f);
        Object::DestroyImmediate(&animator.gameObject());
    }
}

TEST_F(AnimatorMotionTest, RootMotionIsReadableAndGoesToAMoveReceiver)
{
    Animator& animator = Make();
    auto* receiver = animator.gameObject().AddComponent<MoveRecorder>();
    animator.applyRootMotion = true;
    // Turned by 90 degrees, the figure's forward is the world's +x. Walk covers one unit per
    // second, so 0.25 s gives (0.25, 0, 0) in world space, and dividing by the time gives a
    // velocity of 1.
    animator.transform().SetEulerAngles({0, 90, 0});
    animator.Play("Walk");
    animator.Update(0.25f);
    ExpectNear(animator.DeltaPosition(), {0.25f, 0, 0});
    ExpectNear(animator.Velocity(), {1, 0, 0});
    ExpectNear(receiver->moved, {0.25f, 0, 0});
    ExpectNear(animator.transform().Position(), {0, 0, 0}); // the receiver took it

    animator.Play("Turn");
    animator.Update(0.5f);
    // Turn makes 90 degrees in a second. The velocity is given in radians per second, about 1.571,
    // whatever the length of the update.
    ExpectNear(animator.AngularVelocity(), {0, 90 * Mathf::Deg2Rad, 0}, 1e-3f);
}

TEST_F(AnimatorMotionTest, BlendTreeWeights)
{
    struct Case {
        const char* state;
        float x, y;
        std::vector<std::pair<std::string, float>> clips;
    };
    // Move blends along Speed with Walk at 1 and Run at 2: 1.25 lies a quarter of the way, giving
    // 0.75 and 0.25, and values outside the two take the nearer clip whole. Plane blends over X
    // and Y, and a clip without a share is not listed at all.
    const std::vector<Case> cases = {
        {"Move", 0.5f, 0, {{"Walk", 1.0f}}},
        {"Move", 1.25f, 0, {{"Walk", 0.75f}, {"Run", 0.25f}}},
        {"Move", 3.0f, 0, {{"Run", 1.0f}}},
        {"Plane", 0, 0, {{"Second", 1.0f}}},
        {"Plane", 0, 1, {{"Walk", 1.0f}}},
        {"Plane", 0.5f, 0, {{"Second", 0.5f}, {"Run", 0.5f}}},
        {"Plane", -0.25f, 0, {{"Second", 0.75f}, {"Turn", 0.25f}}},
    };
    Animator& animator = Make();
    std::vector<AnimatorClipInfo> infos;
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} at ({}, {})", c.state, c.x, c.y));
        const bool tree1D = std::string(c.state) == "Move";
        animator.SetFloat(tree1D ? "Speed" : "X", c.x);
        animator.SetFloat("Y", c.y);
        // The start time of 0 is given outright, so the state begins again although the case
        // before may have left it playing.
        animator.Play(c.state, 0, 0.0f);
        animator.Update(0.0f);
        animator.GetCurrentAnimatorClipInfo(0, infos);
        std::vector<std::pair<std::string, float>> actual;
        for (const AnimatorClipInfo& info : infos)
            actual.emplace_back(info.clip->Name(), info.weight);
        // The loop below indexes both lists, so a differing size has to end the test here.
        ASSERT_EQ(actual.size(), c.clips.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].first, c.clips[i].first);
            EXPECT_NEAR(actual[i].second, c.clips[i].second, 1e-4f);
        }
    }
    // A blend's length is the weighted length of its clips.
    animator.SetFloat("Speed", 1.5f);
    animator.Play("Move", 0, 0.0f);
    animator.Update(0.0f);
    // Speed 1.5 gives Walk and Run half each: 0.5 * 1.0 s + 0.5 * 0.5 s = 0.75 s.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.75f);
}

TEST_F(AnimatorMotionTest, AMirroredClipMovesThePartnerBones)
{
    Animator& animator = Make();
    animator.Play("Walk");
    animator.Update(0.0f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.R").LocalEulerAngles().z, 0.0f, 1e-3f);

    animator.Play("MirroredWalk");
    animator.Update(0.0f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 0.0f, 1e-3f);
    // The left thigh's 20 degrees become -20 on the right one, and Euler angles are read back in 0
    // to 360, hence 340.
    EXPECT_NEAR(Bone(animator, "hips/thigh.R").LocalEulerAngles().z, 340.0f, 1e-3f);
    // The partner keeps its own place at x = +0.1. Copying the left thigh's offset without
    // mirroring it would put it at -0.1.
    ExpectNear(Bone(animator, "hips/thigh.R").LocalPosition(), {0.1f, -0.5f, 0});
}

TEST_F(AnimatorMotionTest, ClipsBlendDuringATransitionAndSampleTheirCurves)
{
    Animator& animator = Make();
    animator.Play("Walk");
    animator.Update(0.5f);
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.1f, 1e-4f);
    animator.CrossFadeInFixedTime("Idle", 1.0f);
    animator.Update(0.5f); // halfway: Walk back at 1.0, Idle at the bind pose
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.0f, 1e-4f);
    // Walk has gone from 0.5 to 1.0 and is back at its start, with the thigh at 20 degrees. Idle
    // has it at 0, so an even blend gives 10.
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 10.0f, 1e-2f);
    animator.Update(0.5f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorMotionTest, AnOverrideLayerActsWithinItsMask)
{
    Animator& animator = Make();
    auto* glow = animator.GetComponent<Glow>();
    animator.Update(0.5f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(glow->glow, 0.25f); // a layer at weight 0 changes nothing
    animator.SetLayerWeight(1, 1.0f);
    // No time passes, so what changes in the pose comes from the new layer weight alone.
    animator.Update(0.0f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().x, 40.0f, 1e-3f);
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.0f, 1e-4f); // outside the mask
    EXPECT_NEAR(glow->glow, 0.5f, 1e-4f);
}

TEST_F(AnimatorMotionTest, AnOverrideControllerReplacesANamedClip)
{
    Animator& animator = Make("Animation/Override");
    // States keep the names of the controller underneath; the clip inside is what changes. Asking
    // for Walk therefore plays Run, with Run's length of 0.5 s and its hip height of 0.8.
    animator.Play("Walk");
    animator.Update(0.0f);
    std::vector<AnimatorClipInfo> infos;
    animator.GetCurrentAnimatorClipInfo(0, infos);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].clip->Name(), "Run");
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).length, 0.5f);
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 0.8f, 1e-4f);

    animator.SetController("Animation/Locomotion"); // swapped while playing: bound afresh
    animator.Update(0.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.0f, 1e-4f);
}

// A pooled figure handed the controller it already plays (taken again for the same brain) starts as a new one.
// Handed the controller it plays again, straight away or after it was taken away (a pooled ragdoll's get-up
// controller is cleared when it goes back and lent again to the next body), the animator starts as bound afresh.
TEST_F(AnimatorMotionTest, TheControllerItAlreadyPlaysStartsItsStatesAndPoseAgain)
{
    struct Case {
        const char* name;
        bool cleared;      // the controller taken away first
        bool updatedBare;  // and an update run without one
    };
    for (const Case c : {Case{"handed again", false, false}, Case{"cleared, then handed again", true, false},
                         Case{"cleared, updated without one, then handed again", true, true}}) {
        SCOPED_TRACE(c.name);
        Animator& animator = Make();
        animator.Play("Walk");
        animator.SetLayerWeight(1, 1.0f);
        animator.Update(0.25f);
        // Leaves the animator in as much of a mess as it can be in: a state under way, a
        // transition half done and a second layer at full weight. Anything carried over by the new
        // start shows in one of the checks below.
        animator.CrossFadeInFixedTime("Turn", 0.5f);
        animator.Update(0.1f);
        ASSERT_TRUE(animator.IsInTransition(0));
        // The hips must be off their bind height of 1 first, or their return to it would prove
        // nothing.
        ASSERT_GT(Bone(animator, "hips").LocalPosition().y, 1.01f);
        if (c.cleared)
            animator.SetController({});
        if (c.updatedBare)
            animator.Update(0.1f);

        animator.SetController("Animation/Locomotion");
        animator.Update(0.0f);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
        EXPECT_FALSE(animator.IsInTransition(0));
        EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
        ExpectNear(Bone(animator, "hips").LocalPosition(), {0, 1, 0});
        // The x angle comes from the second layer and the z angle from Walk, so the two lines
        // check the remains of each.
        EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().x, 0.0f, 1e-3f);
        EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 0.0f, 1e-3f);
        // Binding again must leave an animator that still drives its bones, not just one that
        // stands in the bind pose.
        animator.Play("Walk");
        animator.Update(0.25f);
        EXPECT_GT(Bone(animator, "hips").LocalPosition().y, 1.01f);
        Object::DestroyImmediate(&animator.gameObject());
    }
}

// A copy made ahead of use (a pool's, inactive) is bound at once, its avatar's bones too, also when its avatar
// was only just given; its states start on the update that first plays it.
TEST_F(AnimatorMotionTest, APreparedFigureFindsItsBonesBeforeItsFirstUpdate)
{
    Animator& animator = Make();
    animator.gameObject().SetActive(false);
    // The avatar is given again right before Prepare, with no update between, to cover the case of
    // an avatar that is still unresolved.
    animator.SetAvatar("Animation/Figure");
    animator.Prepare("Animation/Locomotion");
    EXPECT_NE(animator.RuntimeController(), nullptr);
    // No update has run yet, so the bone can only have been found by Prepare. Without it the
    // lookup gives null until the first update, as the IK test below shows.
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::LeftHand), animator.transform().Find("hips/chest/arm.L/forearm.L/hand.L"));

    animator.gameObject().SetActive(true);
    animator.Update(0.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.Play("Walk");
    animator.Update(0.25f);
    EXPECT_GT(Bone(animator, "hips").LocalPosition().y, 1.01f);
}

// A pooled NPC's brains take turns handing the figure their controllers: each plays its own clips again.
TEST_F(AnimatorMotionTest, ControllersTakingTurnsEachPlayTheirOwnClipsAgain)
{
    Animator& animator = Make();
    // The second turn is the one that matters: each controller then comes back to a figure that
    // has played it before and has since been driven by the other.
    for (int turn = 0; turn < 2; ++turn) {
        animator.SetController("Animation/Locomotion");
        animator.Update(0.0f);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle")) << turn;
        ExpectNear(Bone(animator, "hips").LocalPosition(), {0, 1, 0});
        animator.Play("Walk");
        animator.Update(0.25f);
        EXPECT_GT(Bone(animator, "hips").LocalPosition().y, 1.01f) << turn;
        EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().z, 20.0f, 1e-3f) << turn;

        animator.SetController("Animation/Override");
        animator.Play("Walk");
        animator.Update(0.0f);
        std::vector<AnimatorClipInfo> infos;
        animator.GetCurrentAnimatorClipInfo(0, infos);
        ASSERT_EQ(infos.size(), 1u);
        EXPECT_EQ(infos[0].clip->Name(), "Run") << turn;
        // A hip height of 0.8 is the start of Run. Something left of Walk would put it at 1 or
        // above.
        EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 0.8f, 1e-4f) << turn;
    }
}

// Handed another controller, the figure keeps the pose its last update gave it until the next update, also when
// that controller is the one it played before: a body that goes limp in the same frame (a walker hurt, switched
// to his combat brain and killed at once) is copied into its ragdoll as it was seen.
TEST_F(AnimatorMotionTest, AHandedControllerMovesNoBoneBeforeTheNextUpdate)
{
    // The second round makes Override a controller the figure has already played, so that
    // returning to it is tested as well as meeting it for the first time.
    for (const bool playedBefore : {false, true}) {
        SCOPED_TRACE(playedBefore ? "the one played before" : "one bound afresh");
        Animator& animator = Make();
        if (playedBefore) {
            animator.SetController("Animation/Override");
            animator.Update(0.0f);
            animator.SetController("Animation/Locomotion");
            animator.Update(0.0f);
        }
        animator.Play("Walk");
        animator.Update(0.25f);
        // Kept as values, not references, so they still hold the old pose after the controller is
        // changed.
        const Vector3 hips = Bone(animator, "hips").LocalPosition();
        const Vector3 thigh = Bone(animator, "hips/thigh.L").LocalEulerAngles();
        ASSERT_GT(hips.y, 1.01f);

        animator.SetController("Animation/Override");
        // No update is called between the change and these checks; one would start the new
        // controller's pose.
        ExpectNear(Bone(animator, "hips").LocalPosition(), hips);
        ExpectNear(Bone(animator, "hips/thigh.L").LocalEulerAngles(), thigh);
        Object::DestroyImmediate(&animator.gameObject());
    }
}

// A bone swapped for another of the same name while the controller stays (a new model under the figure) is the
// one driven after the controller is handed again.
TEST_F(AnimatorMotionTest, TheControllerHandedAgainFindsABoneThatWasReplaced)
{
    Animator& animator = Make();
    animator.Play("Walk");
    animator.Update(0.5f);
    Transform& old = Bone(animator, "hips/thigh.L");
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    // The old bone moves out of the figure but stays alive, with its rotation set to zero. If the
    // animator went on driving it, its z angle would show Walk's 20 degrees.
    old.SetParent(&elsewhere->transform(), false);
    old.SetLocalEulerAngles({0, 0, 0});
    Transform& replacement = Child(Bone(animator, "hips"), "thigh.L", {-0.1f, -0.5f, 0});

    // Handing over the same controller makes the animator look its bones up again by path, and
    // this time it meets the replacement.
    animator.SetController("Animation/Locomotion");
    animator.Play("Walk");
    animator.Update(0.25f);
    EXPECT_NEAR(replacement.LocalEulerAngles().z, 20.0f, 1e-3f);
    EXPECT_NEAR(old.LocalEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(AnimatorMotionTest, TwoBoneSolve)
{
    struct Case {
        const char* name;
        Vector3 target;
        Vector3 expectedEnd;
    };
    // Each of the two bones is 1 long, so the arm reaches 2. The first goals are about 1.41 and
    // 1.3 away and can be met. The last is about 5.83 away, so the hand stops 2 along the way to
    // it, with the arm straight.
    const Case cases[] = {
        {"a reachable goal is reached", {1, 1, 0}, {1, 1, 0}},
        {"another one", {0.5f, 0, 1.2f}, {0.5f, 0, 1.2f}},
        {"an unreachable goal is pointed at", {5, 0, 3}, Vector3(5, 0, 3).Normalized() * 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = GameObject::Create("Shoulder");
        Transform& elbow = Child(root->transform(), "Elbow", {1, 0, 0});
        Transform& hand = Child(elbow, "Hand", {1, 0, 0});
        elbow.SetLocalRotation(Quaternion::Euler(0, -20, 0)); // a slight bend
        const Vector3 hint(0, 0, 5);
        SolveTwoBoneIK(root->transform(), elbow, hand, c.target, &hint, 1.0f);
        ExpectNear(hand.Position(), c.expectedEnd, 1e-3f);
        // The solver may only turn the joints. These two checks catch one that reaches its goal by
        // stretching a bone.
        EXPECT_NEAR((elbow.Position() - root->transform().Position()).Magnitude(), 1.0f, 1e-4f);
        EXPECT_NEAR((hand.Position() - elbow.Position()).Magnitude(), 1.0f, 1e-4f);
        Object::DestroyImmediate(root);
    }
}

TEST_F(AnimatorMotionTest, IKPassPlacesTheHandThroughTheHumanoidMap)
{
    Animator& animator = Make();
    auto* reacher = animator.gameObject().AddComponent<HandReacher>();
    Transform* hand = animator.GetBoneTransform(HumanBodyBones::LeftHand);
    EXPECT_EQ(hand, nullptr); // not bound before the first update
    // The arm starts at (-0.2, 1.5, 0) and is 0.3 + 0.3 = 0.6 long. The goal is about 0.54 from
    // there, so the hand can reach it exactly.
    reacher->target = {-0.4f, 1.9f, 0.3f};
    animator.Update(0.1f);
    hand = animator.GetBoneTransform(HumanBodyBones::LeftHand);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand, animator.transform().Find("hips/chest/arm.L/forearm.L/hand.L"));
    // The figure has no right arm, and a bone it lacks is answered with null, not with a
    // neighbour.
    EXPECT_EQ(animator.GetBoneTransform(HumanBodyBones::RightHand), nullptr);
    // One update gives one call, for layer 1. Layer 0 asks for no IK.
    EXPECT_EQ(reacher->layers, std::vector<int>({1}));
    ExpectNear(hand->Position(), reacher->target, 1e-3f);

    animator.SetLookAtPosition({5, 2, 0});
    animator.SetLookAtWeight(1.0f, 0.0f, 1.0f, 0.0f, 0.0f);
    animator.Update(0.1f);
    Transform* head = animator.GetBoneTransform(HumanBodyBones::Head);
    // The direction is measured from the head's own position after the update, not from the root.
    ExpectNear(head->Forward(), (Vector3(5, 2, 0) - head->Position()).Normalized(), 1e-3f);
}

} // namespace

namespace {

TEST_F(AnimatorMotionTest, TheFrameStepsAnimatorsInTheirUpdateMode)
{
    struct Case {
        AnimatorUpdateMode mode;
        float timeScale;
        float walked; // in 10 frames of 0.1 s
    };
    // Walk covers one unit per second, so 10 frames of 0.1 s move the figure by the time scale:
    // 0.5 at half speed. Unscaled time ignores the scale and walks the full unit even at 0, while
    // the physics mode stands still with it.
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1.0f, 1.0f},
        {AnimatorUpdateMode::Normal, 0.5f, 0.5f},
        {AnimatorUpdateMode::UnscaledTime, 0.0f, 1.0f},
        {AnimatorUpdateMode::AnimatePhysics, 1.0f, 1.0f},
        {AnimatorUpdateMode::AnimatePhysics, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Time::SetTimeScale(c.timeScale);
        Animator& animator = Make();
        animator.updateMode = c.mode;
        animator.applyRootMotion = true;
        animator.Play("Walk");
        Frames(10, 0.1f);
        EXPECT_NEAR(animator.transform().Position().z, c.walked, 1e-3f);
        // A disabled animator is passed over by the frame, so two more frames must leave the
        // figure where it was.
        animator.SetEnabled(false);
        Frames(2, 0.1f);
        EXPECT_NEAR(animator.transform().Position().z, c.walked, 1e-3f);
        Object::DestroyImmediate(&animator.gameObject());
    }
    // The time scale is static and would slow or stop the tests after this one. The loop uses
    // EXPECT alone, so a failed check doesn't keep this line from being reached.
    Time::SetTimeScale(1.0f);
}

} // namespace

namespace {

TEST_F(AnimatorMotionTest, AnAdditiveLayerAddsItsWeightedDifferenceFromTheBindPose)
{
    Animator& animator = Make("Animation/Additive");
    animator.Update(0.0f);
    // The hips' bind height is 1, so the layer has added half a unit on top of the pose below it
    // rather than replacing it.
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.5f, 1e-4f);
    EXPECT_NEAR(Bone(animator, "hips/thigh.L").LocalEulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(animator.GetComponent<Glow>()->glow, 0.125f, 1e-4f); // 0.25 + (0 - 0.25) / 2
}

TEST_F(AnimatorMotionTest, EventsOfAClipThatDoesNotLoopFireOnce)
{
    Animator& animator = Make("Animation/Additive");
    auto* listener = animator.GetComponent<FootstepListener>();
    animator.Play("Once");
    animator.Update(0.1f);
    EXPECT_EQ(listener->steps, std::vector<int>({7}));
    animator.Update(1.0f);
    animator.Update(1.0f);
    // Two more seconds bring the second event once, and the first does not come again, as it would
    // in a clip that loops.
    EXPECT_EQ(listener->steps, std::vector<int>({7, 8}));
    // The normalized time runs on past the end of the clip: 2.1 s over a length of 0.5 s is 4.2
    // passes.
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 4.2f);
}

TEST_F(AnimatorMotionTest, OverrideClipsMayChangeWhilePlaying)
{
    Animator& animator = Make("Animation/Override");
    animator.Play("Walk");
    animator.Update(0.0f);
    // The load gives the very object the animator plays from, so the change below reaches it with
    // the next update and SetController isn't called again.
    auto* overrides = Resources::Load<AnimatorOverrideController>("Animation/Override");
    ASSERT_NE(overrides, nullptr);
    EXPECT_TRUE(overrides->SetClip("Walk", Resources::Load<AnimationClip>("Animation/Clips/Turn")));
    // A name the controller has no clip for is refused, and nothing changes.
    EXPECT_FALSE(overrides->SetClip("Nothing", nullptr));
    animator.Update(0.0f);
    std::vector<AnimatorClipInfo> infos;
    animator.GetCurrentAnimatorClipInfo(0, infos);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].clip->Name(), "Turn");
    EXPECT_NEAR(Bone(animator, "hips").LocalPosition().y, 1.0f, 1e-4f); // Run's pose is gone with it
}

} // namespace
