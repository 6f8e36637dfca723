/*
 * Checks the shipped figure, its clips and the demo scene against what the engine looks up in
 * them. The fixture points the data directory at the game's assets, and the tests then load from
 * there by name. Bone paths link the parts: the prefab must contain them, and the clips' tracks
 * must resolve against the same hierarchy. The last test runs the whole scene frame by frame to
 * see root motion carry the walker round a circle.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The generated figure, its clips and the scene that shows it walking, read from the game's own assets.
class FigureContentTest : public ::testing::Test {
protected:
    // The runtime member is constructed before this body runs, so the asset directory applies from
    // the test's first load, not during the runtime's own construction.
    FigureContentTest() { Paths::SetDataDirectory(CITY_ASSETS_DIR); }
    ~FigureContentTest() override { Paths::SetDataDirectory({}); }
    Runtime runtime;
};

TEST_F(FigureContentTest, TheFigureHasTheBonesAndHoldersTheGameNames)
{
    GameObject* figure = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Figure"));
    Transform& root = figure->transform();
    for (const char* path : {"metarig/hips", "metarig/hips/spine/chest/neck/head",
                             "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/WeaponsPlaceholder",
                             "metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/HookPlaceholder",
                             "metarig/hips/spine/chest/shoulder.L/upper_arm.L/forearm.L/hand.L/LeftWeaponsPlaceholder",
                             "metarig/hips/thigh.L/shin.L/foot.L/toe.L", "metarig/hips/thigh.R/shin.R/foot.R/toe.R"})
        EXPECT_NE(root.Find(path), nullptr) << path;
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Opened before the first update so that errors logged while the animator sets itself up are
    // counted.
    LogCapture log;
    animator->Update(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int b = 0; b < HumanBoneCount; ++b)
        EXPECT_NE(animator->GetBoneTransform(static_cast<HumanBodyBones>(b)), nullptr)
            << HumanBoneName(static_cast<HumanBodyBones>(b));
}

TEST_F(FigureContentTest, EveryClipKeysBonesOfTheFigure)
{
    GameObject* figure = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/Figure"));
    struct Clip {
        const char* name;
        // Whether the clip must carry root motion; clips marked false must have none.
        bool moves;
    };
    const Clip clips[] = {{"Idle", false}, {"Walk", true},  {"Run", true},   {"Sprint", true}, {"Crouch", true},
                          {"Strafe", true}, {"Turn", true}, {"Jump", false}, {"Fall", false},  {"Land", false},
                          {"Swim", true},  {"Punch", false}, {"Swing", false}, {"Kick", false}, {"Aim", false},  {"Shoot", false},
                          {"CrouchIdle", false}, {"Tread", false}, {"Die", false}, {"RopeDrag", false},
                          {"RopeFail", false}};
    for (const Clip& c : clips) {
        SCOPED_TRACE(c.name);
        const auto* clip = Resources::Load<AnimationClip>(std::string("Animation/Clips/") + c.name);
        // Stops the test at the first clip that fails to load, since the pointer is used right
        // after.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 0.0f);
        EXPECT_EQ(clip->HasRootMotion(), c.moves);
        // An empty path is accepted without a lookup; any other must lead to a transform below the
        // figure.
        for (const BoneTrack& track : clip->Tracks())
            EXPECT_TRUE(track.path.empty() || figure->transform().Find(track.path)) << track.path;
    }
}

TEST_F(FigureContentTest, TheDemoFigureWalksALoopOnItsRootMotion)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("AnimatorDemo").IsValid());
    // One frame runs before the start position is taken, so the lap is measured from a scene
    // already in motion.
    runtime.Step(1.0f / 60.0f);
    Transform& walker = GameObject::Find("Walker")->transform();
    const Vector3 start = walker.Position();
    float farthest = 0.0f;
    // One lap: 360 degrees at 13.5 degrees a second.
    const int frames = static_cast<int>(std::round(360.0f / 13.5f * 60.0f));
    for (int i = 0; i < frames; ++i) {
        runtime.Step(1.0f / 60.0f);
        const Vector3 at = walker.Position();
        farthest = std::max(farthest, (at - start).Magnitude());
        EXPECT_NEAR(std::hypot(at.x, at.z), 5.0f, 0.3f) << "frame " << i; // round the post at the centre
    }
    // The radius check alone would pass for a walker standing still. On a circle of radius 5 the
    // opposite side is 10 away, so passing 9.5 shows that it went round, and the next check that
    // it came back.
    EXPECT_GT(farthest, 9.5f);
    EXPECT_LT((walker.Position() - start).Magnitude(), 0.4f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
