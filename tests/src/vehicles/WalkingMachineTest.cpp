// The two walking machines from the city's templates, taken from the pool on flat ground: the bigfoot walks and
// turns by its clips' root motion, its turn triggers fire once per press or pull, the footsteps and the idle hum
// take their pitch from the stick, the spider clings to the ground below it and levels out without one, and a
// machine without an animator stays parked.
#include "VehicleTestWorld.h"

#include "src/core/PoolManager.h"
#include "src/input/InputManager.h"
#include "src/vehicles/DrivableMech.h"
#include "src/vehicles/MechAnimationController.h"
#include "src/vehicles/MechBigfootController.h"
#include "src/vehicles/MechSpiderController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Game::Mech::DrivableMech;
using Game::Mech::MechAnimationController;
using Game::Mech::MechController;
using Game::Mech::MechInputs;

class WalkingMachineTest : public VehicleTestWorld {
protected:
    DrivableMech& Mech(const char* kind, const Vector3& at = {0, 0, 0}, float heading = 0.0f)
    {
        engine::GameObject* prototype = engine::Resources::LoadPrototype(std::string("Prefabs/Vehicles/Mech") + kind);
        EXPECT_NE(prototype, nullptr);
        return *Game::GlobalComponent::PoolManager::Instance()
                    .GetFromPool(*prototype, at, Quaternion::Euler(0, heading, 0))
                    ->GetComponent<DrivableMech>();
    }
    template <typename Controller = MechController>
    Controller& Driven(DrivableMech& mech)
    {
        Steps(25);
        mech.Drive(driver);
        auto* controller = dynamic_cast<Controller*>(mech.Controller());
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // What the input preset writes into the Move slot each frame.
    static void Stick(float x, float y)
    {
        Game::Character::Input::Input& slot =
            Game::Character::Input::InputManager::Instance().GetInput(Game::Character::Input::InputType::Move);
        slot.Valid = true;
        slot.Value = Vector2{x, y};
    }
    static float Yaw(const engine::Transform& t)
    {
        const Vector3 f = t.Forward();
        return std::atan2(f.x, f.z) * 57.29578f;
    }
    // The smallest signed difference of two headings in degrees.
    static float AngleBetween(float a, float b) { return std::remainder(a - b, 360.0f); }
};

// Walking is the clips' root motion: "Forward" walks the machine along its -z (where its guns point), the
// quarter turns and the about-turn turn it in place by their clip's angle, and nothing moves it while it stands.
TEST_F(WalkingMachineTest, TheBigfootWalksAndTurnsByItsClips)
{
    struct Case {
        const char* name;
        float x, y;
        const char* button; // held for one press
        float seconds;
        float forwardMetres; // along the machine's starting -z
        float yaw;
    };
    for (const Case& c : {Case{"standing", 0, 0, nullptr, 3, 0, 0}, Case{"forward", 0, 1, nullptr, 4, 5, 0},
                          Case{"right quarter turn", 0, 0, "TurnRight", 3.5f, 0, 90},
                          Case{"left quarter turn", 0, 0, "TurnLeft", 3.5f, 0, -90},
                          Case{"about-turn", 0, -1, nullptr, 4.5f, 0, 180}}) {
        SCOPED_TRACE(c.name);
        DrivableMech& mech = Mech("Bigfoot", {0, 0, 0}, 30);
        Driven(mech);
        // Standing up first.
        Steps(100);
        const Vector3 start = mech.transform().Position();
        const Vector3 ahead = -mech.transform().Forward();
        const float startYaw = Yaw(mech.transform());
        Stick(c.x, c.y);
        if (c.button)
            engine::VirtualInput::SetButtonDown(c.button);
        Steps(10);
        if (c.button)
            engine::VirtualInput::SetButtonUp(c.button);
        Stick(0, c.y < 0 ? 0 : c.y);
        Steps(static_cast<int>(c.seconds / Step));
        const Vector3 moved = mech.transform().Position() - start;
        if (c.forwardMetres > 0) {
            EXPECT_GT(Vector3::Dot(moved, ahead), c.forwardMetres);
        } else {
            EXPECT_LT(Vector3(moved.x, 0, moved.z).Magnitude(), 0.5f);
        }
        EXPECT_NEAR(AngleBetween(Yaw(mech.transform()), startYaw), c.yaw, 8.0f);
        EXPECT_LT(std::fabs(mech.transform().Up().y - 1.0f), 0.01f) << "it stays upright";
        mech.GetOut();
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&mech.gameObject());
        Stick(0, 0);
    }
}

// One trigger per press or pull: a held button or a stick held back fires once; releasing re-arms it; while one
// is held the others wait; a stick resting right on the pull-back line does not fire again each step.
TEST_F(WalkingMachineTest, TurnTriggersFireOncePerPressOrPull)
{
    struct Input {
        float y;
        bool right, left;
    };
    struct Case {
        const char* name;
        std::vector<Input> steps;
        int right90, left90, turn180;
    };
    const Input idle{0, false, false}, right{0, true, false}, left{0, false, true}, back{-1, false, false};
    const std::vector<Case> cases = {
        {"held right", {right, right, right, right}, 1, 0, 0},
        {"right pressed twice", {right, right, idle, right, right}, 2, 0, 0},
        {"left while right is held", {right, right, {0, true, true}, {0, true, true}, left}, 1, 0, 0},
        {"left after right", {right, idle, left, left}, 1, 1, 0},
        {"pulled back and held", {back, back, back, back}, 0, 0, 1},
        {"pulled back twice", {back, back, idle, back}, 0, 0, 2},
        {"eased off the line and back", {back, {-0.85f, false, false}, back}, 0, 0, 2},
        {"resting on the line", {{-0.9f, false, false}, {-0.9f, false, false}, {-0.9f, false, false}}, 0, 0, 1},
        {"short of the line", {{-0.8f, false, false}, {-0.8f, false, false}}, 0, 0, 0},
    };
    DrivableMech& mech = Mech("Bigfoot");
    Steps(2);
    MechAnimationController& animation = *mech.AnimationController;
    engine::Animator& animator = *animation.GetAnimator();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animation.Move(MechInputs{});
        int right90 = 0, left90 = 0, turn180 = 0;
        for (const Input& in : c.steps) {
            MechInputs inputs;
            inputs.move = {0, in.y};
            inputs.right90 = in.right;
            inputs.left90 = in.left;
            animation.Move(inputs);
            for (auto [name, count] : {std::pair{"Right90", &right90}, {"Left90", &left90}, {"Turn180", &turn180}})
                if (animator.IsTriggerSet(name)) {
                    ++*count;
                    animator.ResetTrigger(name);
                }
        }
        EXPECT_EQ(right90, c.right90);
        EXPECT_EQ(left90, c.left90);
        EXPECT_EQ(turn180, c.turn180);
    }
}

// The engine source plays the idle hum at 0.8 while the machine stands, and the steps while it walks, quicker
// turning on the spot and slower on a long diagonal.
TEST_F(WalkingMachineTest, TheStepsAndTheIdleHumTakeTheirPitchFromTheStick)
{
    struct Case {
        const char* name;
        float x, y;
        bool steps;
        float pitch;
    };
    DrivableMech& mech = Mech("Bigfoot");
    MechController& controller = Driven(mech);
    Steps(100);
    for (const Case& c : {Case{"standing", 0, 0, false, 0.8f}, Case{"a slight push", 0.1f, 0.15f, false, 0.8f},
                          Case{"forward", 0, 1, true, 0.4f + 0.8f / 1.2f},
                          Case{"half forward", 0, 0.5f, true, 0.4f + 0.5f * 0.8f / 1.2f},
                          Case{"turning on the spot", 1, 0, true, 0.4f + 1.2f * 0.8f / 1.2f},
                          Case{"a long diagonal", 1, 1, true, 0.4f + std::sqrt(2.0f) * 0.7f * 0.8f / 1.2f}}) {
        SCOPED_TRACE(c.name);
        Stick(c.x, c.y);
        Steps(3);
        const engine::AudioSource& source = *controller.EngineAudioSource;
        EXPECT_EQ(source.Clip(), c.steps ? controller.FootStepsClip : controller.IdleClip);
        EXPECT_NEAR(source.Pitch(), c.pitch, 1e-4f);
        EXPECT_TRUE(source.IsPlaying());
    }
    Stick(0, 0);
}

// A side turn's servo plays out before the steps go on: the footsteps wait for the length of its clip.
TEST_F(WalkingMachineTest, TheBigfootsTurnSoundHoldsTheStepsUntilItIsOver)
{
    DrivableMech& mech = Mech("Bigfoot");
    auto& controller = Driven<Game::Mech::MechBigfootController>(mech);
    Steps(100);
    Stick(0, 1);
    engine::VirtualInput::SetButtonDown("TurnRight");
    Steps(2);
    engine::VirtualInput::SetButtonUp("TurnRight");
    ASSERT_NE(controller.toSideRotation, nullptr);
    EXPECT_EQ(controller.EngineAudioSource->Clip(), controller.toSideRotation);
    EXPECT_FLOAT_EQ(controller.EngineAudioSource->Pitch(), 1.0f);
    Steps(static_cast<int>(controller.toSideRotation->Length() / Step) - 5);
    EXPECT_EQ(controller.EngineAudioSource->Clip(), controller.toSideRotation) << "the steps waited";
    Steps(10);
    EXPECT_EQ(controller.EngineAudioSource->Clip(), controller.FootStepsClip);
    Stick(0, 0);
}

// The spider turns its up onto the ground's normal below it, and with no ground within 2 m levels out, keeping
// its heading.
TEST_F(WalkingMachineTest, TheSpiderClingsToTheGroundAndLevelsWithoutIt)
{
    struct Case {
        const char* name;
        float slope; // degrees of a ramp about x under it; no ground below when negative
        float tilt;  // degrees the spider starts tilted about its forward axis
    };
    for (const Case& c : {Case{"flat ground", 0, 0}, Case{"a ramp", 20, 0}, Case{"no ground", -1, 25}}) {
        SCOPED_TRACE(c.name);
        const float height = c.slope < 0 ? 60.0f : 1.0f;
        engine::GameObject* ramp = nullptr;
        if (c.slope > 0)
            ramp = &SceneryBox("Ramp", {40, 0, 0}, {20, 1, 20}, "Terrain").gameObject();
        if (ramp)
            ramp->transform().SetRotation(Quaternion::Euler(c.slope, 0, 0));
        const Vector3 at{c.slope > 0 ? 40.0f : 0.0f, height, 0};
        DrivableMech& mech = Mech("Spider", at, 60);
        auto& spider = Driven<Game::Mech::MechSpiderController>(mech);
        mech.transform().SetRotation(Quaternion::Euler(0, 60, 0) * Quaternion::Euler(0, 0, c.tilt));
        const float heading = Yaw(mech.transform());
        Steps(60);
        const Vector3 up = mech.transform().Up();
        const Vector3 wanted = c.slope > 0 ? Quaternion::Euler(c.slope, 0, 0) * Vector3::Up() : Vector3::Up();
        EXPECT_GT(Vector3::Dot(up, wanted), 0.995f) << up.x << " " << up.y << " " << up.z;
        EXPECT_NEAR(AngleBetween(Yaw(mech.transform()), heading), 0.0f, 3.0f);
        EXPECT_GT(Vector3::Dot(spider.TargetRotation() * Vector3::Up(), wanted), 0.995f);
        mech.GetOut();
        Game::GlobalComponent::PoolManager::Instance().ReturnToPool(&mech.gameObject());
        if (ramp)
            engine::Object::DestroyImmediate(ramp);
    }
}

// Boarded, a machine stands up with its rotation held upright; left, it sits down and its animator stops once
// the clip is over, the rotation free again.
TEST_F(WalkingMachineTest, BoardingStandsTheMachineUpAndLeavingSitsItDown)
{
    DrivableMech& mech = Mech("Bigfoot");
    engine::Animator& animator = *mech.AnimationController->GetAnimator();
    Steps(5);
    EXPECT_FALSE(animator.Enabled()) << "parked";
    MechController& controller = Driven(mech);
    EXPECT_TRUE(animator.Enabled());
    const int frozen = engine::FreezeRotationX | engine::FreezeRotationZ;
    EXPECT_EQ(mech.MainRigidbody()->Constraints() & engine::FreezeRotation, frozen);
    const engine::Transform* pelvis = mech.transform().Find("Rig/Pelvis");
    ASSERT_NE(pelvis, nullptr);
    const float parked = pelvis->LocalPosition().y;
    Steps(100);
    EXPECT_GT(pelvis->LocalPosition().y, parked + 0.8f) << "stood up";
    EXPECT_TRUE(controller.IsInitialized);
    mech.GetOut();
    EXPECT_EQ(mech.MainRigidbody()->Constraints() & engine::FreezeRotation, 0);
    Steps(static_cast<int>(2.6f / Step));
    EXPECT_TRUE(animator.Enabled()) << "still sitting down";
    Steps(static_cast<int>(0.4f / Step));
    EXPECT_FALSE(animator.Enabled());
    EXPECT_NEAR(pelvis->LocalPosition().y, parked, 0.05f) << "sat down";
}

// A machine whose template has no animator is reported once, by its template, and nobody gets in.
TEST_F(WalkingMachineTest, AMachineWithoutAnimatorStaysParked)
{
    engine::LogCapture log;
    engine::GameObject* hold = engine::GameObject::Create("Hold");
    hold->SetActive(false);
    engine::GameObject* copy =
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Vehicles/MechBigfoot"), &hold->transform());
    engine::Object::DestroyImmediate(copy->GetComponent<engine::Animator>());
    copy->transform().SetParent(nullptr, true);
    Steps(2);
    const auto* mech = copy->GetComponent<DrivableMech>();
    ASSERT_NE(mech, nullptr);
    EXPECT_FALSE(mech->IsAbleToEnter());
    const std::string line = "Walking machine template 'Prefabs/Vehicles/MechBigfoot' has no animator: it stays parked "
                             "and cannot be entered";
    EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                            [&](const engine::LogEntry& e) { return e.level == engine::LogLevel::Warning && e.message == line; }),
              1);
    EXPECT_TRUE(Mech("Bigfoot", {20, 0, 0}).IsAbleToEnter()) << "a whole one can be entered";
}

} // namespace
