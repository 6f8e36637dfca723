/*
 * Plays finger sequences on an 800 x 600 touch layer and reads the controls back by name, as the
 * rest of the input code would. A touch is claimed by the control it begins on; frames then carry
 * it through begin, hold and end, and the control turns it into a button state, an axis pair, a
 * zoom, a rotation or a pan. Two-finger controls compete for the same fingers, so a pan's
 * confidence decides the order in which controls are passed, and a reported pan silences zoom in
 * that frame. Most cases depend on exact pixel distances or frame counts.
 */
#include "TouchLayerRig.h"

#include "src/input/ThirdPersonInput.h"
#include "src/input/mobile/Button.h"
#include "src/input/mobile/CameraPanel.h"
#include "src/input/mobile/Pan.h"
#include "src/input/mobile/Rotate.h"
#include "src/input/mobile/Stick.h"
#include "src/input/mobile/Zoom.h"

#include "engine/math/Mathf.h"

#include <cmath>

using namespace Game::Character::Input;
using namespace Game::Character::Input::Mobile;
using engine::Mathf;
using engine::Vector2;

namespace {

class TouchControlsTest : public TouchLayerTest {
protected:
    // A button over the screen's top-left quarter (touch positions y up: x < 400, y > 300).
    Button& TopLeftButton(const std::string& name = "Fire")
    {
        Button& button = layer->CreateButton(name);
        // Position and Size are fractions of the screen, so half of 800 x 600 covers 400 x 300
        // pixels. UpdateRect follows them to rebuild the touch area from the new values.
        button.Position = {0.0f, 0.0f};
        button.Size = {0.5f, 0.5f};
        button.UpdateRect();
        return button;
    }
    void Tap(const Vector2& at)
    {
        Down(0, at);
        Up(0, at);
    }
};

TEST_F(TouchControlsTest, AButtonBeginsHoldsAndEndsEachForOneFrame)
{
    TopLeftButton();
    Down(0, {100, 500});
    // The press shows directly after Down, with no extra frame; one more frame turns the begin
    // into a plain hold. The release below works the same way.
    EXPECT_TRUE(layer->GetButtonDown("Fire"));
    EXPECT_TRUE(layer->GetButton("Fire"));
    Frame();
    EXPECT_FALSE(layer->GetButtonDown("Fire"));
    EXPECT_TRUE(layer->GetButton("Fire"));
    Up(0, {100, 500});
    EXPECT_TRUE(layer->GetButtonUp("Fire"));
    EXPECT_FALSE(layer->GetButton("Fire"));
    Frame();
    EXPECT_FALSE(layer->GetButtonUp("Fire"));
}

TEST_F(TouchControlsTest, AReleaseIsReportedForOneFrameEvenWhileAnotherFingerStays)
{
    TopLeftButton();
    // This second finger lies outside the button and stays down, so the end state has to clear by
    // the button's own touch and not because the screen is free of touches.
    Down(1, {700, 100});
    Down(0, {100, 500});
    Up(0, {100, 500});
    EXPECT_TRUE(layer->GetButtonUp("Fire"));
    Frame();
    EXPECT_FALSE(layer->GetButtonUp("Fire"));
    Frame(5);
    EXPECT_FALSE(layer->GetButtonUp("Fire"));
}

TEST_F(TouchControlsTest, ATouchOutsideTheButtonDoesNotPressIt)
{
    TopLeftButton();
    Down(0, {600, 500});
    EXPECT_FALSE(layer->GetButton("Fire"));
    // Sliding onto it later does not press it either: touches are claimed where they begin.
    MoveTo(0, {100, 500});
    EXPECT_FALSE(layer->GetButton("Fire"));
}

TEST_F(TouchControlsTest, AToggleFlipsOnEachTapAndKeepsItsInputGroupOff)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    Button& button = TopLeftButton("Crouch");
    button.Toggle = true;
    button.DisableInputGroup = static_cast<int>(InputGroup::Character);
    Tap({100, 500});
    Frame();
    // The finger has left, yet the toggle stays on until the next tap.
    EXPECT_TRUE(layer->GetButton("Crouch"));
    EXPECT_FALSE(hub.GetInput(InputType::Fire).Enabled); // no OnTouchUp on a toggle's release
    Tap({100, 500});
    Frame();
    EXPECT_FALSE(layer->GetButton("Crouch"));
}

TEST_F(TouchControlsTest, AHeldButtonSwitchesItsGroupOffUntilReleasedAndIdleFramesLeaveOthersSwitchesAlone)
{
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);
    Button& button = TopLeftButton();
    button.DisableInputGroup = static_cast<int>(InputGroup::CameraMove);
    Down(0, {100, 500});
    // CameraMove covers Rotate but not Fire, so holding the button shuts off looking around and
    // leaves the other actions enabled.
    EXPECT_FALSE(hub.GetInput(InputType::Rotate).Enabled);
    EXPECT_TRUE(hub.GetInput(InputType::Fire).Enabled);
    Up(0, {100, 500});
    // The release switches the group back on, once.
    EXPECT_TRUE(hub.GetInput(InputType::Rotate).Enabled);
    // Someone else switches the camera slots off; the idle button must not switch them on again.
    hub.EnableInputGroup(InputGroup::CameraMove, false);
    Frame(3);
    EXPECT_FALSE(hub.GetInput(InputType::Rotate).Enabled);
}

TEST_F(TouchControlsTest, DraggingOffTheStartCancelsAnInvalidatingPress)
{
    struct Case {
        float moved;
        bool pressedWhileHeld;
        bool reportedUp;
    };
    // The press is cancelled past the square root of 10 pixels (about 3.16).
    const Case cases[] = {{3.0f, true, true}, {3.3f, false, false}};
    // The distance is compared by its square: 3.0 gives 9, under 10, and the press stands; 3.3
    // gives 10.89, and it is cancelled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        // Each case starts from an empty layer. Otherwise the earlier button of the same name
        // would come first and answer the queries.
        layer->Deserialize({});
        Button& button = TopLeftButton();
        button.InvalidateOnDrag = true;
        Down(0, {100, 500});
        MoveTo(0, {100 + c.moved, 500});
        EXPECT_EQ(layer->GetButton("Fire"), c.pressedWhileHeld);
        // A cancelled press ends silently: lifting the finger reports no release, so an action
        // bound to it does not fire after a drag.
        Up(0, {100 + c.moved, 500});
        EXPECT_EQ(layer->GetButtonUp("Fire"), c.reportedUp);
        Frame(2);
    }
}

TEST_F(TouchControlsTest, ALongHoldEndsInNoneUnlessHoldDrag)
{
    struct Case {
        bool holdDrag;
        int heldFrames;
        bool reportedUp;
    };
    // 0.3 s is 18 frames.
    const Case cases[] = {{false, 10, true}, {false, 24, false}, {true, 24, true}};
    // 10 frames are under the limit of 18, so the release is reported. 24 frames are over it, and
    // the release is lost unless HoldDrag keeps the touch alive.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.holdDrag << " " << c.heldFrames);
        layer->Deserialize({});
        TopLeftButton().HoldDrag = c.holdDrag;
        Down(0, {100, 500});
        Frame(c.heldFrames);
        Up(0, {100, 500});
        EXPECT_EQ(layer->GetButtonUp("Fire"), c.reportedUp);
        EXPECT_FALSE(layer->GetButton("Fire"));
        Frame(2);
    }
}

TEST_F(TouchControlsTest, StickOutputGrowsWithTheSquareOfTheDeflectionAndCapsAtOne)
{
    struct Case {
        Vector2 deflection;
        float sensitivity;
        Vector2 expected;
    };
    // The sine and cosine of 45 degrees, about 0.7071, used for the tilted case below.
    const float diagonal = std::sqrt(0.5f);
    // Circle 160, hit 32: r = 64.
    const Case cases[] = {
        {{32, 0}, 1.0f, {0.25f, 0.0f}},
        {{64, 0}, 1.0f, {1.0f, 0.0f}},
        {{100, 0}, 1.0f, {1.0f, 0.0f}},
        {{0, -32}, 1.0f, {0.0f, -0.25f}},
        // Half the sensitivity turns a deflection to the right half-way up.
        {{32, 0}, 0.5f, {0.25f * diagonal, 0.25f * diagonal}},
    };
    // The output length is the square of deflection over r: 32 / 64 = 0.5 gives 0.25, and anything
    // from 64 up gives 1. The direction is kept, except that a sensitivity of 0.5 turns a push to
    // the right by 45 degrees, so both axes read 0.25 x 0.7071, about 0.177.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deflection << " " << c.sensitivity);
        layer->Deserialize({});
        // The factory returns the base type, and the cast is valid because the requested type is
        // Stick.
        auto* stick = static_cast<Stick*>(layer->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left));
        stick->Sensitivity = c.sensitivity;
        Down(0, {200, 300});
        MoveTo(0, Vector2(200, 300) + c.deflection);
        EXPECT_NEAR(layer->GetAxis("Horizontal"), c.expected.x, 1e-4f);
        EXPECT_NEAR(layer->GetAxis("Vertical"), c.expected.y, 1e-4f);
        Up(0, Vector2(200, 300) + c.deflection);
        // After the release the stick falls back to zero within two frames, which also leaves no
        // touch behind for the next case.
        Frame(2);
        EXPECT_EQ(layer->GetAxis("Horizontal"), 0.0f);
    }
}

TEST_F(TouchControlsTest, SticksClaimOnlyTouchesThatBeganOnTheirHalf)
{
    layer->CreateMasterControl("Horizontal", "Vertical", ControlType::Stick, ControlSide::Left);
    layer->CreateMasterControl("Horizontal_R", "Vertical_R", ControlType::Stick, ControlSide::Right);
    Down(0, {600, 300});
    // 64 pixels is full deflection, and the touch began right of the middle, so just the right
    // stick moves.
    MoveTo(0, {664, 300});
    EXPECT_EQ(layer->GetAxis("Horizontal"), 0.0f);
    EXPECT_NEAR(layer->GetAxis("Horizontal_R"), 1.0f, 1e-5f);
    // A second master control on the same side replaces the first.
    layer->CreateMasterControl("LookX", "LookY", ControlType::CameraPanel, ControlSide::Right);
    // The left stick and the new panel remain; the right stick is gone.
    EXPECT_EQ(layer->GetControls().size(), 2u);
    // A button cannot act as a master control, so the caller gets null and must check for it when
    // the type is not known.
    EXPECT_EQ(layer->CreateMasterControl("A", "B", ControlType::Button, ControlSide::Left), nullptr);
}

TEST_F(TouchControlsTest, CameraPanelSmoothsTheScaledFingerTravel)
{
    layer->CreateMasterControl("Horizontal_R", "Vertical_R", ControlType::CameraPanel, ControlSide::Right);
    Down(0, {600, 300});
    // The finger moves 10 right and 4 down, which the factor 0.5 scales to (5, -2).
    MoveTo(0, {610, 296});
    // One sample of (0.5 x 10, 0.5 x -4) after a zero one; weights 1, 0.5, ... over nine samples.
    const float weights = 2.0f - std::pow(0.5f, 8.0f);
    // The nine weights add up to 2 - 1/256, about 1.996, so x reads about 2.505 and y about
    // -1.002.
    EXPECT_NEAR(layer->GetAxis("Horizontal_R"), 5.0f / weights, 1e-4f);
    EXPECT_NEAR(layer->GetAxis("Vertical_R"), -2.0f / weights, 1e-4f);
}

class TwoFingerTest : public TouchControlsTest {
protected:
    // Puts two fingers at equal distances left and right of (400, 300) and moves them in equal
    // steps. From 100 to 50 in 10 frames, the half distance is 95 after the first step and 50
    // after the last. Both fingers stay down, so the caller has to lift them.
    void Spread(float from, float to, int frames)
    {
        Down(0, {400 - from, 300});
        Down(1, {400 + from, 300});
        for (int i = 1; i <= frames; ++i) {
            const float half = from + (to - from) * static_cast<float>(i) / static_cast<float>(frames);
            MoveBoth({400 - half, 300}, {400 + half, 300});
        }
    }
};

TEST_F(TwoFingerTest, PinchingInZoomsInAndSpreadingZoomsOutUnlessReversed)
{
    struct Case {
        float from, to;
        bool reverse;
        float sign;
    };
    // The last field is the expected sign: multiplying the zoom by it lets one greater-than-zero
    // check serve both directions.
    const Case cases[] = {{100, 50, false, 1.0f}, {50, 100, false, -1.0f}, {50, 100, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " reverse " << c.reverse);
        layer->Deserialize({});
        Zoom& zoom = layer->CreateZoom("Zoom");
        zoom.Size = {1, 1};
        zoom.UpdateRect();
        zoom.ReverseZoom = c.reverse;
        Spread(c.from, c.to, 10);
        EXPECT_GT(layer->GetZoom("Zoom") * c.sign, 0.0f);
        // Where the fingers are lifted does not matter; the zoom must be zero again once they are
        // gone.
        Up(0, {0, 0});
        Up(1, {0, 0});
        Frame(2);
        EXPECT_EQ(layer->GetZoom("Zoom"), 0.0f);
    }
}

TEST_F(TwoFingerTest, TwistingCounterClockwiseTurnsPositiveAlsoAcrossTheLeftPointingLine)
{
    Rotate& rotate = layer->CreateRotation("Rotate");
    rotate.Size = {1, 1};
    rotate.UpdateRect();
    // The second finger left of the first: the line between them points at pi and crosses to -pi.
    const Vector2 centre{400, 300};
    // A point 100 pixels from the first finger, at the given angle counted counter-clockwise from
    // the right.
    auto at = [&](float angle) { return centre + Vector2(std::cos(angle), std::sin(angle)) * 100.0f; };
    Down(0, centre);
    Down(1, at(Mathf::PI - 0.05f));
    // Both fingers are first moved to the spots they already hold, so the next move is the only
    // one that contains a twist.
    MoveBoth(centre, at(Mathf::PI - 0.05f));
    // The plain difference of the angles is 0.1 - 2 pi, almost a full turn clockwise. Wrapping
    // makes it the 0.1 rad that the fingers really turned.
    MoveBoth(centre, at(-Mathf::PI + 0.05f));
    // Twist of 0.1 rad: target 2, smoothed by 2 x 1/60.
    EXPECT_NEAR(layer->GetRotation("Rotate"), 2.0f * (2.0f / 60.0f), 1e-3f);
}

TEST_F(TwoFingerTest, TwistAnglesWrapIntoMinusPiExcludedToPiIncluded)
{
    struct Case {
        float a, b, expected;
    };
    const Case cases[] = {
        {0.3f, 0.1f, 0.2f},
        {-Mathf::PI + 0.05f, Mathf::PI - 0.05f, 0.1f},
        {Mathf::PI - 0.05f, -Mathf::PI + 0.05f, -0.1f},
        {Mathf::PI, 0.0f, Mathf::PI},
        {-Mathf::PI, 0.0f, Mathf::PI},
    };
    // A difference of exactly -pi is reported as +pi, so a half turn has one value whichever way
    // it is computed.
    for (const Case& c : cases)
        EXPECT_NEAR(Rotate::AngleBetween(c.a, c.b), c.expected, 1e-5f) << c.a << " - " << c.b;
}

class PanTest : public TwoFingerTest {
protected:
    // The pan area covers the whole screen, so the touches of these tests begin on it wherever
    // they are placed.
    PanTest()
    {
        Pan& pan = layer->CreatePan("Pan");
        pan.Size = {1, 1};
        pan.UpdateRect();
    }
};

TEST_F(PanTest, OneFingerPansAtOnce)
{
    Down(0, {200, 200});
    MoveTo(0, {220, 200});
    // The pan answers with the finger's position, (220, 200), and not with its travel of (20, 0).
    EXPECT_EQ(layer->GetPan("Pan"), Vector2(220, 200));
    EXPECT_TRUE(layer->IsPanning());
    Up(0, {220, 200});
    Frame();
    EXPECT_EQ(layer->GetPan("Pan"), Vector2::Zero());
    EXPECT_FALSE(layer->IsPanning());
}

TEST_F(PanTest, FingersMovingApartInOppositeDirectionsBlockPanningForASecond)
{
    Down(0, {300, 300});
    Down(1, {500, 300});
    // The fingers part by 10 pixels each, which reads as a pinch and starts the one-second block.
    MoveBoth({290, 300}, {510, 300});
    // Now both move the same way: no pan for the rest of the second.
    Vector2 first{290, 300};
    Vector2 second{510, 300};
    // 50 frames at 60 per second is about 0.83 s, still inside the block.
    for (int frame = 0; frame < 50; ++frame) {
        first += Vector2(0, 2);
        second += Vector2(0, 2);
        MoveBoth(first, second);
        EXPECT_EQ(layer->GetPan("Pan"), Vector2::Zero()) << frame;
    }
    bool reported = false;
    // Up to 30 more frames bring the total to about 1.33 s, so the pan has to appear before the
    // loop runs out. It stops at the first report.
    for (int frame = 0; frame < 30 && !reported; ++frame) {
        first += Vector2(0, 2);
        second += Vector2(0, 2);
        MoveBoth(first, second);
        reported = layer->GetPan("Pan") != Vector2::Zero();
    }
    EXPECT_TRUE(reported);
}

TEST_F(PanTest, ZoomAnswersNothingInAFrameInWhichAPanIsReported)
{
    Zoom& zoom = layer->CreateZoom("Zoom");
    zoom.Size = {1, 1};
    zoom.UpdateRect();
    // Two fingers drifting up together and slowly apart: a parallel pan and a small pinch at once.
    Down(0, {300, 300});
    Down(1, {500, 300});
    float spread = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        // Each frame lifts both fingers by 4 pixels and widens the gap by just 0.2, so the motion
        // is mostly parallel.
        spread += 1.0f;
        MoveBoth({300 - spread * 0.1f, 300 + spread * 4}, {500 + spread * 0.1f, 300 + spread * 4});
    }
    // The order of these queries is the point: zoom answers until the pan has been read, and after
    // that read it gives zero within the same frame.
    EXPECT_NE(layer->GetZoom("Zoom"), 0.0f);
    EXPECT_NE(layer->GetPan("Pan"), Vector2::Zero());
    EXPECT_EQ(layer->GetZoom("Zoom"), 0.0f);
    EXPECT_EQ(layer->GetRotation("Zoom"), 0.0f);
}

TEST_F(TouchControlsTest, NamesNoControlCarriesAnswerNothing)
{
    TopLeftButton();
    // A finger holds Fire during the queries, so a lookup that ignored the name would give itself
    // away.
    Down(0, {100, 500});
    EXPECT_FALSE(layer->GetButton("Jump"));
    EXPECT_FALSE(layer->GetButtonDown("Jump"));
    EXPECT_FALSE(layer->GetButtonUp("Jump"));
    EXPECT_EQ(layer->GetAxis("Jump"), 0.0f);
    EXPECT_EQ(layer->GetZoom("Jump"), 0.0f);
    EXPECT_EQ(layer->GetRotation("Jump"), 0.0f);
    EXPECT_EQ(layer->GetPan("Jump"), Vector2::Zero());
    // A name of another kind of control answers nothing either.
    EXPECT_EQ(layer->GetAxis("Fire"), 0.0f);
}

TEST_F(TouchControlsTest, ControlsPassInOrderOfPanConfidenceWithTiesInTheLayersOrder)
{
    Button& first = TopLeftButton("Same");
    Button& second = TopLeftButton("Same");
    Pan& pan = layer->CreatePan("Pan");
    // The pan takes the right half of the screen, clear of the two buttons, so a touch there is
    // claimed by the pan alone.
    pan.Position = {0.5f, 0.0f};
    pan.Size = {0.5f, 1.0f};
    pan.UpdateRect();
    Frame();
    // With no touches the confidences tie, and the controls pass in the order they were created.
    const std::vector<BaseControl*> idle{&first, &second, &pan};
    EXPECT_EQ(std::vector<BaseControl*>(layer->GetControls().begin(), layer->GetControls().end()), idle);
    Down(0, {600, 200});
    MoveTo(0, {630, 200});
    // The drag raises the pan's confidence and moves it to the front; the buttons still tie and
    // keep their order.
    const std::vector<BaseControl*> panning{&pan, &first, &second};
    EXPECT_EQ(std::vector<BaseControl*>(layer->GetControls().begin(), layer->GetControls().end()), panning);
    // With equal names the first in the pass answers.
    Up(0, {630, 200});
    Frame(2);
    // Both buttons get the same tap, but only the toggle stays on after the release, so a true
    // answer shows that the first one was asked.
    first.Toggle = true;
    Down(0, {100, 500});
    Up(0, {100, 500});
    EXPECT_TRUE(layer->GetButton("Same"));
}

} // namespace
