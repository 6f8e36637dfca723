/*
 * Drives the on-screen stick with touches, and once with the mouse, and reads the virtual axes it
 * publishes. A press sets the ring, a drag moves the thumb and writes the offset divided by the
 * range of 100 pixels, and a release puts images and axes back to rest. The axes exist while the
 * stick is enabled, and a name can be held by one stick at a time, which is why tests that need a
 * second stick first switch off the earlier one.
 */
#include "src/input/Joystick.h"

#include "tests/src/input/WidgetTestScene.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// A stick area of 300 x 300 centred at (200, 200) with its ring and thumb at the centre.
class JoystickTest : public testkit::WidgetTest {
protected:
    // The ring and thumb positions are relative to the area's lower-left corner at (50, 50), so
    // (150, 150) inside it is (200, 200) on the screen. The area is inactive until the stick's
    // fields are set, because axes are registered according to axesToUse when it wakes.
    Joystick& MakeStick(AxisOption axes = AxisOption::Both, bool staticPosition = false)
    {
        GameObject& area = AddImage("Stick", {200, 200}, {300, 300}).gameObject();
        GameObject& ring = AddImage("Base", {150, 150}, {100, 100}, &area).gameObject();
        GameObject& thumb = AddImage("Thumb", {150, 150}, {40, 40}, &area).gameObject();
        area.SetActive(false);
        auto* stick = area.AddComponent<Joystick>();
        stick->Thumb = &thumb;
        stick->Base = &ring;
        stick->axesToUse = axes;
        stick->StaticPosition = staticPosition;
        area.SetActive(true);
        Frame();
        return *stick;
    }

    // Ring and thumb are siblings, so their local positions share one space and the difference is
    // the thumb's deflection in pixels.
    static Vector2 ThumbFromRing(const Joystick& stick)
    {
        return Vector2(stick.Images().Thumb()->transform().LocalPosition() -
                       stick.Images().Base()->transform().LocalPosition());
    }
};

TEST_F(JoystickTest, DragOutputIsClampedToASquareWhileTheThumbStaysOnTheCircle)
{
    struct Case {
        Vector2 drag;
        Vector2 axes;
        float thumbDistance;
    };
    const Case cases[] = {
        {{150, 0}, {1.0f, 0.0f}, 100.0f},
        {{100, 100}, {1.0f, 1.0f}, 100.0f},
        {{-50, 0}, {-0.5f, 0.0f}, 50.0f},
        {{0, -30}, {0.0f, -0.3f}, 30.0f},
    };
    Joystick& stick = MakeStick();
    // Each axis is clamped by itself, while the thumb is clamped by distance. A drag of (100, 100)
    // is about 141 long: both axes read 1, but the thumb stops 100 pixels out, at about (71, 71).
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.drag));
        Touch(TouchPhase::Began, {200, 200});
        Touch(TouchPhase::Moved, Vector2(200, 200) + c.drag);
        EXPECT_NEAR(Axis("Horizontal"), c.axes.x, 1e-4f);
        EXPECT_NEAR(Axis("Vertical"), c.axes.y, 1e-4f);
        EXPECT_NEAR(ThumbFromRing(stick).Magnitude(), c.thumbDistance, 1e-3f);
        Touch(TouchPhase::Ended, Vector2(200, 200) + c.drag);
        EXPECT_EQ(Axis("Horizontal"), 0.0f);
        EXPECT_EQ(Axis("Vertical"), 0.0f);
        EXPECT_EQ(stick.Images().Thumb()->AnchoredPosition(), Vector2(150, 150));
    }
}

TEST_F(JoystickTest, OnlyHorizontalKeepsTheRingHeightAndRegistersOneAxis)
{
    Joystick& stick = MakeStick(AxisOption::OnlyHorizontal);
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    Touch(TouchPhase::Began, {200, 200});
    // The drag is (60, 80); the vertical part is dropped from both the output and the thumb.
    Touch(TouchPhase::Moved, {260, 280});
    EXPECT_NEAR(Axis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_EQ(ThumbFromRing(stick), Vector2(60, 0));
}

TEST_F(JoystickTest, ResponseCurveShapesTheMagnitudeAndKeepsTheSign)
{
    Joystick& stick = MakeStick();
    stick.InputModefaer = AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(0.5f, 0.1f, 0, 0), Keyframe(1, 1, 0, 0)});
    Touch(TouchPhase::Began, {200, 200});
    // 50 pixels to the left is a magnitude of 0.5. The curve maps that to 0.1, and the sign is put
    // back afterwards, giving -0.1.
    Touch(TouchPhase::Moved, {150, 200});
    EXPECT_NEAR(Axis("Horizontal"), -0.1f, 1e-4f);
}

TEST_F(JoystickTest, FloatingStickJumpsUnderTheFingerAndStaticOnePublishesAtOnce)
{
    Joystick& floating = MakeStick();
    Touch(TouchPhase::Began, {250, 180});
    EXPECT_EQ(StickImages::ScreenPosition(*floating.Images().Base()), Vector3(250, 180, 0));
    // The ring has moved to the finger, so there is no offset to publish yet.
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    Touch(TouchPhase::Ended, {250, 180});
    EXPECT_EQ(floating.Images().Base()->AnchoredPosition(), Vector2(150, 150));

    floating.gameObject().SetActive(false);
    Joystick& fixed = MakeStick(AxisOption::Both, true);
    Touch(TouchPhase::Began, {250, 200});
    EXPECT_EQ(StickImages::ScreenPosition(*fixed.Images().Base()), Vector3(200, 200, 0));
    // The fixed ring stays at 200, so a press at 250 is already 50 / 100 = 0.5 without a move.
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(JoystickTest, FocusLossAndDisablingReleaseTheStick)
{
    Joystick& stick = MakeStick();
    Touch(TouchPhase::Began, {200, 200});
    Touch(TouchPhase::Moved, {260, 200});
    ASSERT_NEAR(Axis("Horizontal"), 0.6f, 1e-4f);
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(stick.Images().Thumb()->AnchoredPosition(), Vector2(150, 150));

    // Disabling must also leave the images at rest and withdraw both axes, even though the finger
    // has not been lifted.
    Touch(TouchPhase::Moved, {270, 200});
    stick.SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    EXPECT_EQ(stick.Images().Thumb()->AnchoredPosition(), Vector2(150, 150));
}

TEST_F(JoystickTest, MouseDragMovesTheNamedAxes)
{
    MakeStick();
    // The pointer is put on the stick's centre before the button goes down, so the later offset of
    // (40, -80) reads as 0.4 and -0.8.
    Input::SimulateMousePosition({200, 200});
    Input::SimulateMouseButton(0, true);
    Frame();
    Input::SimulateMousePosition({240, 120});
    Frame();
    EXPECT_NEAR(Axis("Horizontal"), 0.4f, 1e-4f);
    EXPECT_NEAR(Axis("Vertical"), -0.8f, 1e-4f);
}

TEST_F(JoystickTest, SecondStickOfTheSameNamesIsRefusedAndTheFirstKeepsTheAxes)
{
    MakeStick();
    LogCapture log;
    // The first stick is still active and holds the names, so registering them again is reported
    // as an error.
    MakeStick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is already a virtual axis named Horizontal registered."));
}

} // namespace
