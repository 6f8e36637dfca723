/*
 * Loads the locomotion demo scene and drives its hero with simulated key presses, judging the
 * outcome by ground speed, height, ground contact and animation state. The fixture sets up the
 * data directory, the layer table and the input before the test body loads the scene, and clears
 * them afterwards. Time passes only through Step, in frames of a sixtieth of a second, so 60
 * frames make one second. Walking, running, sprinting and jumping are tried in turn on the same
 * loaded scene.
 */
#include "src/character/AnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

using namespace engine;
using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::AnimState;

namespace {

// The locomotion demo played with the desktop keys: W walks (runs, in fact: the walk key is up), shift sprints,
// space jumps.
class LocomotionDemoTest : public ::testing::Test {
protected:
    LocomotionDemoTest()
    {
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        Layers::LoadDefaultTable();
        ResetInput();
    }
    // This body runs before the runtime member is destroyed, so the runtime is still alive while
    // input, layers and data directory are reset.
    ~LocomotionDemoTest() override
    {
        ResetInput();
        Layers::Reset();
        Paths::SetDataDirectory({});
    }
    static void ResetInput()
    {
        Input::Reset();
        VirtualInput::Reset();
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
            runtime.Step(1.0f / 60.0f);
    }
    static Transform& Hero() { return GameObject::Find("Hero")->transform(); }
    // Drops the height, so that rising or falling does not count as speed.
    static float Flat(const Vector3& v) { return Vector3(v.x, 0, v.z).Magnitude(); }

    Runtime runtime;
};

TEST_F(LocomotionDemoTest, TheFigureWalksRunsAndJumpsUnderTheDesktopKeys)
{
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("LocomotionDemo").IsValid());
    Step(60);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto* motor = GameObject::Find("Hero")->GetComponent<AnimationController>();
    ASSERT_NE(motor, nullptr);
    EXPECT_TRUE(motor->AnimOnGround());
    EXPECT_NEAR(Hero().Position().y, 0.0f, 0.05f);

    const struct {
        const char* name;
        bool walkKey;
        bool sprint;
        // The ranges do not overlap, so a gait that slips into its neighbour's speed fails.
        float minSpeed, maxSpeed;
    } cases[] = {{"walk", true, false, 1.0f, 1.8f}, {"run", false, false, 3.0f, 4.0f}, {"sprint", false, true, 5.2f, 6.8f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Input::SimulateKey(KeyCode::LeftAlt, c.walkKey);
        Input::SimulateKey(KeyCode::LeftShift, c.sprint);
        Input::SimulateKey(KeyCode::W, true);
        // The first second lets the speed settle; only the next one is measured. As it lasts 60
        // frames, the distance covered is already the speed per second.
        Step(60);
        const Vector3 from = Hero().Position();
        Step(60);
        const float speed = Flat(Hero().Position() - from);
        EXPECT_GT(speed, c.minSpeed);
        EXPECT_LT(speed, c.maxSpeed);
        EXPECT_TRUE(motor->AnimOnGround());
        Input::SimulateKey(KeyCode::W, false);
        Input::SimulateKey(KeyCode::LeftAlt, false);
        Input::SimulateKey(KeyCode::LeftShift, false);
        // A second without keys keeps one case's motion out of the next.
        Step(60);
    }

    Input::SimulateKey(KeyCode::Space, true);
    Step(2);
    Input::SimulateKey(KeyCode::Space, false);
    // With the two frames of the key press this makes 12 frames, or 0.2 s, so the figure is looked
    // at while still in the air.
    Step(10);
    EXPECT_EQ(motor->CurAnimState(), AnimState::Jump);
    EXPECT_GT(Hero().Position().y, 1.0f);
    EXPECT_TRUE(GameObject::Find("Hero")->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Airborne"));
    Step(180);
    EXPECT_TRUE(motor->AnimOnGround());
    EXPECT_NEAR(Hero().Position().y, 0.0f, 0.05f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
