// Between physics steps an interpolated body's transform shows its pose blended from the step before the last to
// the last one; each step, and the body's own Position, sees the stepped pose, so it travels as far as a body
// that is not interpolated.
#include "PhysicsFixture.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

using namespace engine;

namespace {

// What each physics step sees of its object's place along x.
class StepWatcher final : public Component {
public:
    std::vector<float> seen;
    void FixedUpdate() override { seen.push_back(transform().Position().x); }
};

constexpr float Frame = 1.0f / 60.0f;
constexpr float Speed = 3.0f;

class InterpolationTest : public PhysicsTest {
protected:
    // A ball gliding along x at `Speed`, with gravity off.
    Rigidbody& Glider(const std::string& name, float y, RigidbodyInterpolation interpolation)
    {
        Rigidbody& ball = Ball(name, {0, y, 0});
        ball.SetUseGravity(false);
        ball.SetInterpolation(interpolation);
        ball.SetVelocity({Speed, 0, 0});
        return ball;
    }
};

TEST_F(InterpolationTest, BetweenStepsTheBodyIsShownOnItsWayAndEachStepSeesWhereItWas)
{
    Rigidbody& shown = Glider("Shown", 5, RigidbodyInterpolation::Interpolate);
    Rigidbody& plain = Glider("Plain", 8, RigidbodyInterpolation::None);
    auto* watcher = shown.gameObject().AddComponent<StepWatcher>();
    runtime.Step(0.02f);
    const float step = Speed * Time::FixedDeltaTime();
    bool between = false;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Step(Frame);
        SCOPED_TRACE(frame);
        const float stepped = plain.transform().Position().x;
        ASSERT_NEAR(shown.Position().x, stepped, 1e-4f);
        const float fraction = Time::FixedStepFraction();
        EXPECT_NEAR(shown.transform().Position().x, stepped - step * (1.0f - fraction), 1e-4f);
        between = between || (fraction > 0.1f && fraction < 0.9f);
    }
    EXPECT_TRUE(between) << "no frame fell between two steps";
    // Every step saw a stepped place, a whole number of steps along.
    ASSERT_FALSE(watcher->seen.empty());
    for (float x : watcher->seen)
        EXPECT_NEAR(std::remainder(x, step), 0.0f, 1e-4f) << x;
}

TEST_F(InterpolationTest, WhatIsSetByHandBetweenStepsStands)
{
    Rigidbody& shown = Glider("Shown", 5, RigidbodyInterpolation::Interpolate);
    Rigidbody& plain = Glider("Plain", 8, RigidbodyInterpolation::None);
    runtime.Step(0.02f);
    runtime.StepFrames(7, Frame);
    // Turned every frame, as a character's animation turns its body: the travel is not cut short.
    for (int frame = 0; frame < 30; ++frame) {
        shown.transform().SetRotation(Quaternion::Euler(0, 2.0f * static_cast<float>(frame), 0));
        plain.transform().SetRotation(Quaternion::Euler(0, 2.0f * static_cast<float>(frame), 0));
        runtime.Step(Frame);
    }
    EXPECT_NEAR(shown.Position().x, plain.transform().Position().x, 1e-3f);
    EXPECT_EQ(shown.transform().Rotation(), Quaternion::Euler(0, 58, 0));
    // Put somewhere else, it goes on from there.
    shown.transform().SetPosition({20, 5, 0});
    runtime.Step(Frame);
    EXPECT_GT(shown.Position().x, 19.99f);
    EXPECT_LT(shown.Position().x, 20.0f + 2 * Speed * Time::FixedDeltaTime());
    EXPECT_GE(shown.transform().Position().x, 20.0f - 1e-4f);
}

TEST_F(InterpolationTest, TurnedOffTheBodyShowsItsSteppedPose)
{
    Rigidbody& shown = Glider("Shown", 5, RigidbodyInterpolation::Interpolate);
    runtime.Step(0.02f);
    runtime.StepFrames(4, Frame);
    ASSERT_GT(Time::FixedStepFraction(), 0.1f);
    ASSERT_GT(std::abs(shown.transform().Position().x - shown.Position().x), 1e-3f) << "not shown between steps";
    const float stepped = shown.Position().x;
    shown.SetInterpolation(RigidbodyInterpolation::None);
    EXPECT_NEAR(shown.transform().Position().x, stepped, 1e-5f);
}

} // namespace
