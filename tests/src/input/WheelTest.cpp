/*
 * Checks a steering wheel that turns a finger circling its centre into an angle and the
 * "Horizontal" axis. Touches on the rim add the change in direction to the angle, which is limited
 * to 540 degrees either way and divided by 540 for the axis. After release, physics steps rather
 * than touches bring the angle back to zero, so the tests step physics separately.
 */
#include "src/input/Wheel.h"

#include "src/input/StickImages.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "tests/src/input/WidgetTestScene.h"

#include <cmath>

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

constexpr float Radius = 100.0f;
const Vector2 Centre{400, 300};

// Degrees run counter-clockwise from the right: 0 gives (500, 300) and 90 gives (400, 400).
Vector2 OnRim(float degrees)
{
    const float r = degrees * Mathf::Deg2Rad;
    return Centre + Vector2(std::cos(r), std::sin(r)) * Radius;
}

// A wheel of radius 100 resting at the screen centre, in a larger touch area; the drag threshold is off so every move is a drag.
class WheelTest : public testkit::WidgetTest {
protected:
    WheelTest()
    {
        ui::EventSystem::Current()->SetPixelDragThreshold(0);
        GameObject& area = AddImage("Wheel", Centre, {300, 300}).gameObject();
        image = &AddImage("WheelImage", {150, 150}, {200, 200}, &area).gameObject();
        // The picture lies over the touch area, so it must let touches through to the area that
        // carries the wheel.
        image->GetComponent<ui::Image>()->SetRaycastTarget(false);
        // The area is inactive while the component is added, so WheelImage is already set when the
        // wheel first becomes active.
        area.SetActive(false);
        wheel = area.AddComponent<Wheel>();
        wheel->WheelImage = image;
        area.SetActive(true);
        Frame();
    }

    // Drags along the rim from `from` to `to` degrees in steps.
    void Circle(float from, float to, float step)
    {
        Touch(TouchPhase::Began, OnRim(from));
        const float direction = to > from ? 1.0f : -1.0f;
        // Multiplying by the direction lets one condition serve both ways round. From 0 to 60 by
        // 20 it moves to 20, 40 and 60; the finger stays down, so callers end the touch
        // themselves.
        for (float a = from + step * direction; (to - a) * direction >= 0.0f; a += step * direction)
            Touch(TouchPhase::Moved, OnRim(a));
    }

    void PhysicsStep() { runtime.Step(Time::FixedDeltaTime()); }

    Wheel* wheel = nullptr;
    GameObject* image = nullptr;
};

TEST_F(WheelTest, CounterClockwiseRaisesClockwiseLowersAndTheVerticalCrossingIsDropped)
{
    Circle(0, 60, 20);
    EXPECT_NEAR(wheel->CurrentAngle(), 60.0f, 1e-3f);
    EXPECT_NEAR(Axis("Horizontal"), 60.0f / 540.0f, 1e-5f);
    // 80 -> 100 crosses the vertical through the centre: that step counts nothing.
    Touch(TouchPhase::Moved, OnRim(80));
    Touch(TouchPhase::Moved, OnRim(100));
    // Still 80, as the step to 100 was dropped, but the finger's direction was taken over: moving
    // on to 120 adds 20, not 40.
    EXPECT_NEAR(wheel->CurrentAngle(), 80.0f, 1e-3f);
    Touch(TouchPhase::Moved, OnRim(120));
    EXPECT_NEAR(wheel->CurrentAngle(), 100.0f, 1e-3f);
    Touch(TouchPhase::Moved, OnRim(90 + 20));
    EXPECT_NEAR(wheel->CurrentAngle(), 90.0f, 1e-3f);
    Touch(TouchPhase::Ended, OnRim(110));

    wheel->SetEnabled(false); // the turn survives disabling
    wheel->SetEnabled(true);
    EXPECT_NEAR(wheel->CurrentAngle(), 90.0f, 1e-3f);
}

TEST_F(WheelTest, TurnIsLimitedHoweverLongTheFingerCircles)
{
    // Four turns in steps of 30 lose the 8 steps that cross the vertical, which leaves 40 steps or
    // 1200 degrees, well beyond the limit of 540.
    Circle(-80, -80 + 360 * 4, 30);
    EXPECT_EQ(wheel->CurrentAngle(), 540.0f);
    EXPECT_EQ(Axis("Horizontal"), 1.0f);
    Touch(TouchPhase::Ended, OnRim(0));

    // Going from one limit to the other takes 1080 degrees; six turns less their 12 dropped steps
    // give 1800.
    Circle(80, 80 - 360 * 6, 30);
    EXPECT_EQ(wheel->CurrentAngle(), -540.0f);
    EXPECT_EQ(Axis("Horizontal"), -1.0f);
}

TEST_F(WheelTest, ReleasedWheelSpringsBackEachPhysicsStepAndStopsAtZero)
{
    Circle(0, 60, 20);
    Touch(TouchPhase::Ended, OnRim(60));
    const float before = wheel->CurrentAngle();
    PhysicsStep();
    // Each step multiplies the angle by one minus the step time times the smoothness.
    const float factor = 1.0f - Time::FixedDeltaTime() * wheel->WheelMoveSmoothness;
    EXPECT_NEAR(wheel->CurrentAngle(), before * factor, 1e-3f);
    EXPECT_NEAR(Axis("Horizontal"), wheel->CurrentAngle() / 540.0f, 1e-6f);
    EXPECT_NEAR(image->transform().EulerAngles().z, wheel->CurrentAngle(), 1e-2f);

    // This smoothness makes the factor zero, so a single step lands on zero and the next must not
    // move the wheel past it.
    wheel->WheelMoveSmoothness = 1.0f / Time::FixedDeltaTime();
    PhysicsStep();
    EXPECT_EQ(wheel->CurrentAngle(), 0.0f);
    PhysicsStep();
    EXPECT_EQ(wheel->CurrentAngle(), 0.0f);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

// With the spring of the scene the released wheel reaches exactly 0 in a few hundred steps, and then stays
// there, its axis no longer written.
TEST_F(WheelTest, ReleasedWithTheUsualSpringTheWheelComesToRestAtExactlyZero)
{
    Circle(0, 60, 20);
    Touch(TouchPhase::Ended, OnRim(60));
    ASSERT_NE(wheel->CurrentAngle(), 0.0f);
    int steps = 0;
    // The cap of 2000 ends the loop if the wheel never settles, so the test fails instead of
    // hanging.
    while (wheel->CurrentAngle() != 0.0f && steps < 2000) {
        PhysicsStep();
        ++steps;
    }
    EXPECT_EQ(wheel->CurrentAngle(), 0.0f);
    EXPECT_LT(steps, 1000);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(WheelTest, PressAwayFromRestPutsTheTouchOnTheRimAndReleaseBringsTheWheelBack)
{
    Touch(TouchPhase::Began, {480, 300});
    // The touch is 80 right of the centre, so the wheel shifts 20 left to 380, which puts the
    // touch 100 from its centre, on the rim.
    EXPECT_EQ(StickImages::ScreenPosition(*image->GetComponent<ui::RectTransform>()), Vector3(380, 300, 0));
    EXPECT_TRUE(wheel->IsSteering());
    Touch(TouchPhase::Ended, {480, 300});
    EXPECT_FALSE(wheel->IsSteering());
    EXPECT_EQ(StickImages::ScreenPosition(*image->GetComponent<ui::RectTransform>()), Vector3(Centre));
}

TEST_F(WheelTest, DragAtTheCentreLeavesTheAngle)
{
    Circle(0, 40, 20);
    // At the centre the finger has no direction. The last one, 40 degrees, is kept, so the move to
    // 60 adds 20.
    Touch(TouchPhase::Moved, Centre);
    EXPECT_NEAR(wheel->CurrentAngle(), 40.0f, 1e-3f);
    Touch(TouchPhase::Moved, OnRim(60));
    EXPECT_NEAR(wheel->CurrentAngle(), 60.0f, 1e-3f);
}

} // namespace
