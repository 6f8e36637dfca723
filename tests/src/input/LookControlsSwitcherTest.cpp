/*
 * Checks the hand-over between a look pad and the aim pad on the fire button, which share one pair
 * of axis names. Pressing fire disables the look pad, enables the aim pad with the drag already
 * under way, and holds Aim and Fire. A release, loss of focus or disabling the switcher undoes
 * that. The order matters, because a name that is still registered cannot be taken by the other
 * pad without an error.
 */
#include "src/input/LookControlsSwitcher.h"

#include "src/input/JoyPad.h"
#include "src/input/TouchPad.h"
#include "tests/src/input/WidgetTestScene.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// A look area over the left of the screen and, beside it, the fire button carrying the aim pad; both write the
// look axes.
class LookControlsSwitcherTest : public testkit::WidgetTest {
protected:
    LookControlsSwitcherTest()
    {
        GameObject& panel = AddRect("Panel", nullptr, {0, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0}).gameObject();
        // The panel is inactive during the set-up, so the components wake together once names,
        // images and the aim pad's disabled state are in place.
        panel.SetActive(false);
        GameObject& look = AddImage("Look", {200, 300}, {400, 600}, &panel).gameObject();
        lookPad = look.AddComponent<TouchPad>();
        lookPad->HorizontalAxisName = "Horizontal_R";
        lookPad->VerticalAxisName = "Vertical_R";
        GameObject& fire = AddImage("Fire", {600, 200}, {100, 100}, &panel).gameObject();
        GameObject& ring = AddImage("Base", {50, 50}, {100, 100}, &fire).gameObject();
        GameObject& thumb = AddImage("Thumb", {50, 50}, {40, 40}, &fire).gameObject();
        // The ring covers the whole fire button, so ring and thumb must let touches through for
        // the press to land on the button's own image.
        ring.GetComponent<ui::Image>()->SetRaycastTarget(false);
        thumb.GetComponent<ui::Image>()->SetRaycastTarget(false);
        switcher = fire.AddComponent<LookControlsSwitcher>();
        aimPad = fire.AddComponent<JoyPad>();
        aimPad->Thumb = &thumb;
        aimPad->Base = &ring;
        aimPad->HorizontalAxisName = "Horizontal_R";
        aimPad->VerticalAxisName = "Vertical_R";
        aimPad->PadControlStyle = ControlStyle::Look;
        // The look pad starts out as the owner of the axes, so the aim pad must not be enabled
        // when the panel wakes.
        aimPad->SetEnabled(false);
        panel.SetActive(true);
        Frame();
    }

    // Looks at the look pad's own axis object. Asking whether the name exists would not do,
    // because the aim pad registers the same name.
    bool LookPadHoldsTheAxes() const
    {
        return lookPad->Axes().Horizontal() && lookPad->Axes().Horizontal()->Registered();
    }

    TouchPad* lookPad = nullptr;
    JoyPad* aimPad = nullptr;
    LookControlsSwitcher* switcher = nullptr;
};

TEST_F(LookControlsSwitcherTest, HoldingFireSwapsTheLookPadForTheAimPadAndHoldsAimAndFire)
{
    ASSERT_TRUE(LookPadHoldsTheAxes());
    // Capturing starts before the press, so an error from a clash of axis names in either
    // direction of the swap would be counted.
    LogCapture log;
    Touch(TouchPhase::Began, {600, 200});
    EXPECT_EQ(log.Count(LogLevel::Error), 0); // the look pad left before the aim pad registered
    EXPECT_FALSE(lookPad->Enabled());
    EXPECT_TRUE(aimPad->Enabled());
    // The touch that enabled the aim pad also starts its drag; no second press is needed.
    EXPECT_TRUE(aimPad->Dragging());
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal_R"));
    EXPECT_FALSE(LookPadHoldsTheAxes());
    EXPECT_TRUE(Controls::GetButton("Aim"));
    EXPECT_TRUE(Controls::GetButton("Fire"));

    Touch(TouchPhase::Moved, {640, 200});
    // The aim pad gives travel over the longer screen side: 40 / 800 = 0.05.
    EXPECT_NEAR(Axis("Horizontal_R"), 40.0f / 800.0f, 1e-5f);
    // A frame without motion must not let go of Fire while the finger is down.
    Frame();
    EXPECT_TRUE(Controls::GetButton("Fire"));

    Touch(TouchPhase::Ended, {640, 200});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(lookPad->Enabled());
    EXPECT_FALSE(aimPad->Enabled());
    EXPECT_TRUE(LookPadHoldsTheAxes());
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
    EXPECT_FALSE(Controls::GetButton("Aim"));
    EXPECT_FALSE(Controls::GetButton("Fire"));
}

TEST_F(LookControlsSwitcherTest, LosingFocusWhileAimingReleasesEverything)
{
    Touch(TouchPhase::Began, {600, 200});
    Touch(TouchPhase::Moved, {640, 200});
    // No touch end is sent, so the focus message alone has to release the buttons and hand the
    // axes back.
    runtime.SendApplicationFocus(false);
    EXPECT_FALSE(Controls::GetButton("Aim"));
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_FALSE(aimPad->Dragging());
    EXPECT_TRUE(LookPadHoldsTheAxes());
    EXPECT_EQ(Axis("Horizontal_R"), 0.0f);
}

TEST_F(LookControlsSwitcherTest, DisablingWhileAimingActsAsARelease)
{
    Touch(TouchPhase::Began, {600, 200});
    switcher->SetEnabled(false);
    EXPECT_FALSE(Controls::GetButton("Fire"));
    EXPECT_TRUE(LookPadHoldsTheAxes());
}

TEST_F(LookControlsSwitcherTest, LookPadAloneTurnsWithTheFinger)
{
    Touch(TouchPhase::Began, {100, 300});
    Touch(TouchPhase::Moved, {100, 260});
    // The finger moves 40 pixels down, giving -40 / 800 = -0.05. The look pad reports travel per
    // frame, so the still frame after it reads zero although the finger is down.
    EXPECT_NEAR(Axis("Vertical_R"), -40.0f / 800.0f, 1e-5f);
    Frame();
    EXPECT_EQ(Axis("Vertical_R"), 0.0f);
    Touch(TouchPhase::Ended, {100, 260});
    EXPECT_FALSE(lookPad->Dragging());
}

TEST(LookControlsSwitcherSetUp, MissingPadsAreReportedAndDisableTheSwitcher)
{
    Runtime runtime;
    struct Case {
        bool withLookPad;
        const char* message;
    };
    // In the first round there is no pad at all; in the second the parent carries a look pad, but
    // the fire object still lacks its aim pad.
    for (const Case c : {Case{false, "Can't find TouchPad"}, Case{true, "Can't find JoyPad"}}) {
        LogCapture log;
        GameObject* parent = GameObject::Create("Panel");
        if (c.withLookPad)
            parent->AddComponent<TouchPad>();
        GameObject* fire = GameObject::Create("Fire");
        fire->transform().SetParent(&parent->transform());
        // The object is active, so the switcher runs its set-up as it is added, and the message
        // and disabled state can be checked without a step.
        auto* switcher = fire->AddComponent<LookControlsSwitcher>();
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
        EXPECT_FALSE(switcher->Enabled());
        Object::DestroyImmediate(parent);
    }
    VirtualInput::Reset();
}

} // namespace
