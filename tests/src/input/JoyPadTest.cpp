/*
 * Drives the aim pad with simulated touches on an 800 x 600 screen and reads the virtual axes it
 * writes. A press places the ring at the finger, and movement then yields finger travel, a
 * direction or a stick deflection, depending on the style and on UsePad. The end of the touch,
 * loss of focus or disabling ends the drag.
 */
#include "src/input/JoyPad.h"

#include "tests/src/input/WidgetTestScene.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// A full-screen aim pad whose origin is the bottom-right screen corner, as the panels place it, with ring and
// thumb resting at (600, 200).
class JoyPadTest : public testkit::WidgetTest {
protected:
    // The area stays inactive while the pad is added and filled in, so the pad wakes with its
    // images, style and flags already set. The closing frame lets the scene settle before the
    // first touch.
    JoyPad& MakePad(ControlStyle style, bool usePad)
    {
        GameObject& area = AddRect("AimPad", nullptr, {0, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0}).gameObject();
        area.AddComponent<ui::Image>();
        GameObject& ring = AddImage("Base", {600, 200}, {100, 100}, &area).gameObject();
        GameObject& thumb = AddImage("Thumb", {600, 200}, {40, 40}, &area).gameObject();
        area.SetActive(false);
        auto* pad = area.AddComponent<JoyPad>();
        pad->Thumb = &thumb;
        pad->Base = &ring;
        pad->PadControlStyle = style;
        pad->UsePad = usePad;
        area.SetActive(true);
        Frame();
        return *pad;
    }
};

TEST_F(JoyPadTest, StickPartHasADeadZoneAndReachesOneAtTheRange)
{
    JoyPad& pad = MakePad(ControlStyle::Look, false);
    pad.JoySensitivityLimit = 0.2f;
    struct Case {
        float deflection;
        float output;
    };
    // With a range of 100 and a limit of 0.2 the dead zone is 20 pixels, and the rest is stretched
    // to run from 0 to 1: 60 gives (60 - 20) / (100 - 20) = 0.5, and 150 is capped at 1.
    for (const Case c : {Case{20, 0.0f}, Case{60, 0.5f}, Case{100, 1.0f}, Case{150, 1.0f}, Case{-60, -0.5f}}) {
        SCOPED_TRACE(c.deflection);
        Touch(TouchPhase::Began, {400, 300});
        Touch(TouchPhase::Moved, {400 + c.deflection, 300});
        EXPECT_NEAR(Axis("Horizontal"), c.output, 1e-4f);
        EXPECT_EQ(Axis("Vertical"), 0.0f);
        Touch(TouchPhase::Ended, {400 + c.deflection, 300});
        EXPECT_EQ(Axis("Horizontal"), 0.0f);
        EXPECT_FALSE(pad.Dragging());
        EXPECT_EQ(pad.Images().Base()->AnchoredPosition(), Vector2(600, 200));
    }
}

TEST_F(JoyPadTest, DeadZoneSettingsOutsideTheUsableRangeSilenceTheStick)
{
    JoyPad& pad = MakePad(ControlStyle::Look, false);
    // A limit of 1 leaves no span between the dead zone and full deflection. That value, larger
    // ones and negative ones give zero output instead of a wild one.
    for (float limit : {1.0f, 1.5f, -0.1f}) {
        pad.JoySensitivityLimit = limit;
        EXPECT_EQ(pad.Stick({80, -80}), Vector3::Zero()) << limit;
    }
    pad.JoySensitivityLimit = 0.0f;
    pad.MovementRange = 0;
    EXPECT_EQ(pad.Stick({80, -80}), Vector3::Zero());
}

TEST_F(JoyPadTest, LookStyleGivesFingerTravelOverTheLongerSideThenTheStickWhileResting)
{
    Screen::SetSize(1920, 1080);
    JoyPad& pad = MakePad(ControlStyle::Look, true);
    pad.Multipler = 2.0f;
    pad.JoySensitivity = 0.5f;
    pad.SetEnabled(false);
    pad.SetEnabled(true); // takes the screen size

    Touch(TouchPhase::Began, {1000, 500});
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    // 96 pixels over the longer side of 1920 is 0.05, which the multiplier of 2 doubles to 0.1.
    Touch(TouchPhase::Moved, {1096, 500});
    EXPECT_NEAR(Axis("Horizontal"), 0.05f * 2.0f, 1e-5f);
    // The finger has stopped, so the stick part takes over: 96 of 100 pixels is 0.96, times the
    // sensitivity 0.5 and the multiplier 2.
    Frame(); // resting 96 pixels from the ring
    EXPECT_NEAR(Axis("Horizontal"), 0.96f * 0.5f * 2.0f, 1e-4f);
}

TEST_F(JoyPadTest, RingIsDraggedAlongBehindTheFinger)
{
    JoyPad& pad = MakePad(ControlStyle::Look, false);
    Touch(TouchPhase::Began, {400, 300});
    Touch(TouchPhase::Moved, {550, 300});
    // The finger is 150 pixels from the press point, 50 past the range, so the ring follows by 50,
    // from 400 to 450.
    EXPECT_EQ(StickImages::ScreenPosition(*pad.Images().Base()), Vector3(450, 300, 0));
    EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-4f); // the offset before the ring moved
    Frame();
    EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-4f);
    Touch(TouchPhase::Ended, {550, 300});

    // Pressed near the corner, the ring is kept a range away from the screen edges.
    Touch(TouchPhase::Began, {790, 590});
    // The limits are 800 - 100 = 700 and 600 - 100 = 500.
    EXPECT_EQ(StickImages::ScreenPosition(*pad.Images().Base()), Vector3(700, 500, 0));
}

TEST_F(JoyPadTest, SwipeAndRelativeStylesGiveDirections)
{
    JoyPad& swipe = MakePad(ControlStyle::Swipe, true);
    swipe.UseJoy = false;
    Touch(TouchPhase::Began, {400, 300});
    // A swipe gives just the direction of the motion: (0, 30) becomes (0, 1), whatever its length.
    Touch(TouchPhase::Moved, {400, 330});
    EXPECT_NEAR(Axis("Vertical"), 1.0f, 1e-5f);
    Frame(); // no motion: no direction, and the stick part is off
    EXPECT_EQ(Axis("Vertical"), 0.0f);
    Touch(TouchPhase::Ended, {400, 330});
    // The first pad is switched off because the second writes axes of the same names.
    swipe.gameObject().SetActive(false);

    JoyPad& relative = MakePad(ControlStyle::Relative, true);
    relative.UseJoy = false;
    Touch(TouchPhase::Began, {400, 300});
    Touch(TouchPhase::Moved, {370, 300});
    // Relative measures from the press point and not from the last position, so a still finger
    // keeps its direction, unlike the swipe above.
    Frame(); // still away from the press point
    EXPECT_NEAR(Axis("Horizontal"), -1.0f, 1e-5f);
}

TEST_F(JoyPadTest, FocusLossAndDisablingReset)
{
    JoyPad& pad = MakePad(ControlStyle::Look, false);
    Touch(TouchPhase::Began, {400, 300});
    Touch(TouchPhase::Moved, {450, 300});
    ASSERT_NEAR(Axis("Horizontal"), 0.5f, 1e-4f);
    // The finger is still down here, so the pad has to drop the drag without a touch end.
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_FALSE(pad.Dragging());

    Touch(TouchPhase::Ended, {450, 300});
    Touch(TouchPhase::Began, {400, 300});
    pad.SetEnabled(false);
    EXPECT_FALSE(pad.Dragging());
    // Disabling removes the axis from the registry rather than just setting it to zero.
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
}

} // namespace
