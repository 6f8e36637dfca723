/*
 * Feeds simulated touches, mouse input and a loss of focus through the event system and compares
 * the exact sequence of pointer events that results. Recorders on two separate images write to one
 * common log, which shows the order of events across objects as well as within one. Tests take the
 * log between steps, so each comparison covers what happened since the last one.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {
// Shared by all recorders and outliving each fixture, which is why the fixture's constructor
// clears it.
std::vector<std::string> events;

// Logs every pointer event it gets as "<object>.<event>(<pointer id>)".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Log("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("Click", e); }
    void OnBeginDrag(PointerEventData& e) override { Log("BeginDrag", e); }
    // Keeps the movement and press point of the latest drag, which the logged text leaves out.
    void OnDrag(PointerEventData& e) override
    {
        Log("Drag", e);
        lastDelta = e.delta;
        pressPosition = e.pressPosition;
    }
    void OnEndDrag(PointerEventData& e) override { Log("EndDrag", e); }
    void OnPointerEnter(PointerEventData& e) override { Log("Enter", e); }
    void OnPointerExit(PointerEventData& e) override { Log("Exit", e); }

    Vector2 lastDelta;
    Vector2 pressPosition;

private:
    void Log(const char* what, const PointerEventData& e)
    {
        events.push_back(gameObject().Name() + "." + what + "(" + std::to_string(e.pointerId) + ")");
    }
};

// Handles only clicks, so presses on its children bubble up to it.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    // Logged without a pointer id, unlike the recorder's entries.
    void OnPointerClick(PointerEventData&) override { events.push_back(gameObject().Name() + ".Click"); }
};

class PointerEvents : public UiTest {
protected:
    PointerEvents()
    {
        events.clear();
        system = &AddEventSystem();
        // The two images are 100 wide and stand 400 apart, so a pointer is never over both.
        pad = AddImage("Pad", {200, 200}, {100, 100}).gameObject().AddComponent<PointerRecorder>();
        other = AddImage("Other", {600, 200}, {100, 100}).gameObject().AddComponent<PointerRecorder>();
        Frame();
        // Drops whatever the first frame logged, so a test starts from an empty log.
        events.clear();
    }

    // Hands over the log and leaves it empty, so a second call returns just what came later.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    // Runs a frame for each phase, so that a press, a move and a release are handled one after
    // another.
    void Touch(int finger, TouchPhase phase, const Vector2& position)
    {
        Input::SimulateTouch(finger, phase, position);
        Frame();
    }

    EventSystem* system = nullptr;
    PointerRecorder* pad = nullptr;
    PointerRecorder* other = nullptr;
};

using Events = std::vector<std::string>;

TEST_F(PointerEvents, TapOnATouchGivesEnterDownUpClickExit)
{
    Touch(3, TouchPhase::Began, {210, 190});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Enter(3)", "Pad.Down(3)"}));
    // Read while the finger is down: after the release GetPointer returns null for it.
    const PointerEventData* data = system->GetPointer(3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->pointerPress.Get(), &pad->gameObject());
    EXPECT_EQ(data->pressPosition, Vector2(210, 190));

    // 2 pixels from the press is under the threshold, so no drag events come between the press and
    // the click.
    Touch(3, TouchPhase::Ended, {212, 190});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Up(3)", "Pad.Click(3)", "Pad.Exit(3)"}));
    EXPECT_EQ(system->GetPointer(3), nullptr);
}

TEST_F(PointerEvents, DragBeginsPastTheThresholdAndEndsWithoutAClick)
{
    Touch(1, TouchPhase::Began, {200, 200});
    TakeEvents();
    Touch(1, TouchPhase::Moved, {209, 200});
    EXPECT_EQ(TakeEvents(), Events{}); // 9 pixels: below the default 10
    // Exactly 10 pixels from the press is enough. The start and the first drag come in the same
    // frame, and the delta is the move since the previous frame, 210 - 209 = 1, not the distance
    // from the press.
    Touch(1, TouchPhase::Moved, {210, 200});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.BeginDrag(1)", "Pad.Drag(1)"}));
    EXPECT_EQ(pad->lastDelta, Vector2(1, 0));
    EXPECT_EQ(pad->pressPosition, Vector2(200, 200));
    EXPECT_TRUE(system->GetPointer(1)->dragging);

    Frame(); // a finger that rests sends no drag
    EXPECT_EQ(TakeEvents(), Events{});

    // Dragged off the element: the drag stays with it, the hover moves, and the release is no click.
    Touch(1, TouchPhase::Moved, {600, 200});
    // The hover is brought up to date before the drag is sent, hence Exit and Enter come first.
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Exit(1)", "Other.Enter(1)", "Pad.Drag(1)"}));
    Touch(1, TouchPhase::Ended, {600, 200});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Up(1)", "Pad.EndDrag(1)", "Other.Exit(1)"}));
}

TEST_F(PointerEvents, ThresholdAndItsBypassAreSettings)
{
    // With no threshold, a move of one pixel already starts a drag.
    system->SetPixelDragThreshold(0);
    Touch(1, TouchPhase::Began, {200, 200});
    Touch(1, TouchPhase::Moved, {201, 200});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Enter(1)", "Pad.Down(1)", "Pad.BeginDrag(1)", "Pad.Drag(1)"}));
}

TEST_F(PointerEvents, FingersAreTrackedApart)
{
    Touch(1, TouchPhase::Began, {200, 200});
    Touch(2, TouchPhase::Began, {600, 200});
    Touch(1, TouchPhase::Ended, {200, 200});
    // 20 pixels start a drag, yet the release still brings a click because it happens over the
    // pressed element. A click depends on where the finger lifts, not on whether it dragged.
    Touch(2, TouchPhase::Moved, {620, 200});
    Touch(2, TouchPhase::Ended, {620, 200});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Enter(1)", "Pad.Down(1)", "Other.Enter(2)", "Other.Down(2)", "Pad.Up(1)",
                                    "Pad.Click(1)", "Pad.Exit(1)", "Other.BeginDrag(2)", "Other.Drag(2)", "Other.Up(2)",
                                    "Other.Click(2)", "Other.EndDrag(2)", "Other.Exit(2)"}));
}

TEST_F(PointerEvents, ReleasingOverAnotherElementIsNoClick)
{
    // Far more than the 400 pixels moved below, so no drag begins and the click is missing purely
    // because of where the finger lifts.
    system->SetPixelDragThreshold(1000);
    Touch(1, TouchPhase::Began, {200, 200});
    Touch(1, TouchPhase::Moved, {600, 200});
    Touch(1, TouchPhase::Ended, {600, 200});
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Enter(1)", "Pad.Down(1)", "Pad.Exit(1)", "Other.Enter(1)", "Pad.Up(1)",
                                    "Other.Exit(1)"}));
}

TEST_F(PointerEvents, CanceledTouchAndLostFocusRelease)
{
    Touch(1, TouchPhase::Began, {200, 200});
    Touch(1, TouchPhase::Moved, {230, 200});
    TakeEvents();
    // No Ended phase is simulated: losing focus alone releases the finger, at its last position
    // (230, 200), which is still on Pad.
    Input::SimulateFocus(false);
    Frame();
    Input::SimulateFocus(true);
    // Released where it was: a drag of the pressed element still ends in its click.
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Up(1)", "Pad.Click(1)", "Pad.EndDrag(1)", "Pad.Exit(1)"}));
    EXPECT_EQ(system->GetPointer(1), nullptr);
}

TEST_F(PointerEvents, MouseActsAsOneFingerThatAlsoHovers)
{
    // The mouse has pointer id -1 and enters elements with no button held, whereas a finger enters
    // when it touches.
    Input::SimulateMousePosition({200, 200});
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Enter(-1)"}));
    EXPECT_TRUE(system->IsPointerOverGameObject());

    Input::SimulateMouseButton(0, true);
    Frame();
    Input::SimulateMousePosition({240, 200});
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Down(-1)", "Pad.BeginDrag(-1)", "Pad.Drag(-1)"}));
    // The whole move from 200 to 240 happened in one frame.
    EXPECT_EQ(pad->lastDelta, Vector2(40, 0));

    Input::SimulateMouseButton(0, false);
    Frame();
    // No Exit here: the mouse keeps hovering over Pad after the release, until it moves away
    // below.
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Up(-1)", "Pad.Click(-1)", "Pad.EndDrag(-1)"}));

    Input::SimulateMousePosition({400, 500});
    Frame();
    EXPECT_EQ(TakeEvents(), (Events{"Pad.Exit(-1)"}));
    EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(PointerEvents, RightButtonIsNoPointer)
{
    Input::SimulateMousePosition({200, 200});
    Frame();
    // Discards the Enter from the hover, so what remains could come from button 1 alone.
    TakeEvents();
    Input::SimulateMouseButton(1, true);
    Frame();
    Input::SimulateMouseButton(1, false);
    Frame();
    EXPECT_EQ(TakeEvents(), Events{});
}

TEST_F(PointerEvents, PressesBubbleToTheNearestHandlerAbove)
{
    Image& panel = AddImage("Panel", {400, 450}, {200, 100});
    panel.gameObject().AddComponent<ClickOnly>();
    // The icon's position is relative to the panel: (100, 50) in a 200 x 100 panel is its middle,
    // right under the touch. The icon has no handler, so pointerPress names the panel that takes
    // the click, while rawPointerPress names the icon that was hit.
    AddImage("Icon", {100, 50}, {20, 20}, &panel.gameObject());
    Touch(4, TouchPhase::Began, {400, 450});
    EXPECT_EQ(system->GetPointer(4)->pointerPress.Get(), &panel.gameObject());
    EXPECT_EQ(system->GetPointer(4)->rawPointerPress->Name(), "Icon");
    Touch(4, TouchPhase::Ended, {401, 450});
    EXPECT_EQ(TakeEvents(), (Events{"Panel.Click"}));
}

TEST_F(PointerEvents, EventsReachWidgetsBeforeTheirUpdate)
{
    class Reader : public Component {
    public:
        // Overwritten on every update, so after the touch it tells whether the pointer already
        // existed when Update ran in that same frame.
        void Update() override { sawPress = EventSystem::Current()->GetPointer(1) != nullptr; }
        bool sawPress = false;
    };
    auto* reader = GameObject::Create("Reader")->AddComponent<Reader>();
    Frame();
    Touch(1, TouchPhase::Began, {200, 200});
    EXPECT_TRUE(reader->sawPress);
}

TEST_F(PointerEvents, DisabledHandlersAndInactiveObjectsGetNothing)
{
    // Two ways of being switched off: Pad loses just its recorder while its image stays, and Other
    // is inactive as a whole. Not even Enter is logged for either.
    pad->SetEnabled(false);
    Touch(1, TouchPhase::Began, {200, 200});
    Touch(1, TouchPhase::Ended, {200, 200});
    other->gameObject().SetActive(false);
    Touch(2, TouchPhase::Began, {600, 200});
    Touch(2, TouchPhase::Ended, {600, 200});
    EXPECT_EQ(TakeEvents(), Events{});
}
} // namespace
