/*
 * Drives a ClickableReverse mask with simulated touches and checks which pointer events get
 * through to the controls around it. The fixture lays out a highlighted button under the mask and
 * a second element outside it, each with a Recorder that logs what arrives. A test sends touch
 * phases, each followed by one frame so that the event system has handled it, then compares the
 * logs, the click count and the mask's pending press and drag.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "src/input/training/ClickableReverse.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using Game::GlobalComponent::Training::ClickableReverse;

namespace {

// Keeps the pointer events it gets, with the press position each carried.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Keep("Down", e); }
    void OnPointerUp(PointerEventData& e) override { Keep("Up", e); }
    void OnPointerClick(PointerEventData& e) override { Keep("Click", e); }
    void OnDrag(PointerEventData& e) override { Keep("Drag", e); }
    void OnEndDrag(PointerEventData& e) override { Keep("EndDrag", e); }

    std::vector<std::string> events;
    Vector2 lastPressPosition;

private:
    void Keep(const char* what, const PointerEventData& e)
    {
        // A run of Drag events is stored as one entry, because their number depends on how many
        // moves were sent. Other repeats are kept: Drag, Drag gives one entry, but Up, Up gives
        // two, so a doubled release would show.
        if (events.empty() || events.back() != what || std::string(what) != "Drag")
            events.emplace_back(what);
        lastPressPosition = e.pressPosition;
    }
};

// A mask over the left half of the screen with a highlighted button under it, and another element outside.
class ClickableReverseTest : public engine::ui::testing::UiTest {
protected:
    ClickableReverseTest()
    {
        AddEventSystem();
        Image& target = AddImage("Highlighted", {200, 200}, {100, 100});
        highlighted = target.gameObject().AddComponent<Recorder>();
        button = target.gameObject().AddComponent<Button>();
        button->OnClick().Add([this] { ++clicks; });
        elsewhere = AddImage("Elsewhere", {600, 200}, {100, 100}).gameObject().AddComponent<Recorder>();
        // The mask spans x 0 to 400, so Highlighted at x 150 to 250 lies under it and Elsewhere at
        // x 550 to 650 does not.
        Image& mask = AddImage("Mask", {200, 300}, {400, 600});
        mask.SetColor({0, 0, 0, 0.5f});
        overlay = mask.gameObject().AddComponent<ClickableReverse>();
        Frame();
    }

    void Touch(TouchPhase phase, const Vector2& position)
    {
        // The same finger id in each call makes Began, Moved and Ended one continuous press.
        Input::SimulateTouch(1, phase, position);
        Frame();
    }

    Recorder* highlighted = nullptr;
    Recorder* elsewhere = nullptr;
    Button* button = nullptr;
    ClickableReverse* overlay = nullptr;
    int clicks = 0;
};

using Events = std::vector<std::string>;

TEST_F(ClickableReverseTest, ATapOnTheMaskReachesOnlyTheControlUnderIt)
{
    Touch(TouchPhase::Began, {200, 200});
    EXPECT_EQ(highlighted->events, Events{"Down"});
    EXPECT_TRUE(overlay->PressPending());
    Touch(TouchPhase::Ended, {200, 200});
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(highlighted->events, (Events{"Down", "Up", "Click"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(overlay->PressPending());
    EXPECT_TRUE(elsewhere->events.empty());
}

TEST_F(ClickableReverseTest, ATapOnTheMaskAwayFromTheControlReachesNothing)
{
    // Inside the mask, but left of the button, which starts at x 150.
    Touch(TouchPhase::Began, {100, 500});
    Touch(TouchPhase::Ended, {100, 500});
    EXPECT_TRUE(highlighted->events.empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ClickableReverseTest, LeavingTheMaskWhilePressingReleasesWithThePressEvent)
{
    Touch(TouchPhase::Began, {200, 200});
    // Past the mask's right edge at x 400. The release is expected on this move, before the finger
    // lifts.
    Touch(TouchPhase::Moved, {600, 500});
    EXPECT_EQ(highlighted->events, (Events{"Down", "Up"}));
    // The Up still carries the point where the press began, not the finger's present place.
    EXPECT_EQ(highlighted->lastPressPosition, Vector2(200, 200));
    EXPECT_FALSE(overlay->PressPending());
    Touch(TouchPhase::Ended, {600, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(elsewhere->events.empty());
}

TEST_F(ClickableReverseTest, DisablingTheMaskMidDragEndsTheDragOnTheDraggedControl)
{
    Touch(TouchPhase::Began, {200, 200});
    Touch(TouchPhase::Moved, {215, 200});
    Touch(TouchPhase::Moved, {225, 205});
    EXPECT_EQ(highlighted->events, (Events{"Down", "Drag"}));
    EXPECT_TRUE(overlay->DragPending());
    // No frame follows, so the Up and EndDrag must be sent within this call.
    overlay->SetEnabled(false);
    // Remembered once however many drag events it got: one end of the drag, and the press let go.
    EXPECT_EQ(highlighted->events, (Events{"Down", "Drag", "Up", "EndDrag"}));
    EXPECT_FALSE(overlay->DragPending());
    EXPECT_FALSE(overlay->PressPending());
}

} // namespace
