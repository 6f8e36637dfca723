/*
 * Drives touches through their phases and checks what a reader sees in each frame. A touch is
 * keyed by finger id, changes phase as events arrive, turns stationary when a frame passes without
 * movement, and leaves the list one frame after it was shown as ended or cancelled. The seconds
 * passed to NextFrame are the clock for delta times and tap counting, so the tests choose them
 * deliberately. Tap limits come from the tracker's own constants.
 */
#include "InputTestSupport.h"

#include "engine/input/TouchTracker.h"

#include <stdexcept>

namespace engine {
namespace {

class InputTouchTest : public InputFixture {
protected:
    // The touch with `fingerId` in this frame; fails the test when there is none.
    static Touch Find(int fingerId)
    {
        // A linear search by id, because the index of a touch shifts when an earlier one leaves
        // the list.
        for (int i = 0; i < Input::TouchCount(); ++i)
            if (Input::GetTouch(i).fingerId == fingerId)
                return Input::GetTouch(i);
        ADD_FAILURE() << "no touch with finger id " << fingerId;
        return {};
    }
};

TEST_F(InputTouchTest, PhasesFollowTheFramesUntilTheTouchIsGone)
{
    Input::SimulateTouch(7, TouchPhase::Began, {100, 200});
    ASSERT_EQ(Input::TouchCount(), 1);
    // Holds a copy, which is why it is read again after later events.
    Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.fingerId, 7);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    EXPECT_EQ(touch.position, Vector2(100, 200));
    EXPECT_EQ(touch.deltaPosition, Vector2::Zero());
    EXPECT_EQ(touch.tapCount, 1);

    NextFrame(0.1f);
    // The begin phase lasts one frame; a finger that rests turns stationary without any further
    // event.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    NextFrame(0.1f);
    Input::SimulateTouch(7, TouchPhase::Moved, {110, 190});
    Input::SimulateTouch(7, TouchPhase::Moved, {120, 185});
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Moved);
    EXPECT_EQ(touch.position, Vector2(120, 185));
    // Both moves fall in one frame and add up from where the frame began: (120, 185) - (100, 200)
    // = (20, -15).
    EXPECT_EQ(touch.deltaPosition, Vector2(20, -15));
    // Time counts from the last change of the touch, not from the last frame: it rested for two
    // frames of 0.1 seconds before moving, hence 0.2.
    EXPECT_NEAR(touch.deltaTime, 0.2f, 1e-5f);

    NextFrame(0.1f);
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.deltaPosition, Vector2::Zero());

    Input::SimulateTouch(7, TouchPhase::Ended, {120, 185});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // With the list empty, index 0 is already out of range; reading it throws instead of returning
    // a default touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputTouchTest, MoveToTheSamePositionIsNoMove)
{
    Input::SimulateTouch(1, TouchPhase::Began, {5, 5});
    NextFrame();
    Input::SimulateTouch(1, TouchPhase::Moved, {5, 5});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTouchTest, BeginAndEndBetweenTwoFramesShowsTheBeginFirst)
{
    Input::SimulateTouch(2, TouchPhase::Began, {10, 10});
    Input::SimulateTouch(2, TouchPhase::Moved, {12, 10});  // moves in the begin frame keep it Began
    // The end arrives while the begin has not been shown for a frame yet. It is held back until
    // the next frame, so a reader sees Began and then Ended, and the end position (14, 10) is kept
    // for then.
    Input::SimulateTouch(2, TouchPhase::Ended, {14, 10});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    NextFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(14, 10));
    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTouchTest, FingersAreTrackedByIdInOrderOfArrival)
{
    Input::SimulateTouch(4, TouchPhase::Began, {10, 10});
    Input::SimulateTouch(9, TouchPhase::Began, {500, 300});
    NextFrame();
    Input::SimulateTouch(9, TouchPhase::Moved, {510, 300});
    Input::SimulateTouch(4, TouchPhase::Canceled, {10, 10});
    Input::SimulateTouch(6, TouchPhase::Moved, {0, 0});  // not down: ignored
    // Finger 4 still counts in the frame of its cancellation, and the move for finger 6 has not
    // created a touch.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    EXPECT_EQ(Find(4).phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(9).phase, TouchPhase::Moved);
    EXPECT_EQ(Find(9).deltaPosition, Vector2(10, 0));

    NextFrame();
    Input::SimulateTouch(4, TouchPhase::Began, {20, 20});
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 4 left the list with the last frame, so finger 9 moved up to index 0. The new touch
    // with id 4 joins behind it, although its id is lower.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Find(9).phase, TouchPhase::Stationary);
    EXPECT_EQ(Find(4).phase, TouchPhase::Began);
}

TEST_F(InputTouchTest, BeginForAFingerStillDownStartsItOver)
{
    Input::SimulateTouch(1, TouchPhase::Began, {10, 10});
    NextFrame();
    Input::SimulateTouch(1, TouchPhase::Began, {300, 300});
    // The second begin replaces the touch under the same id instead of adding another one.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(300, 300));
}

TEST_F(InputTouchTest, QuickTapsOnTheSameSpotCountUp)
{
    struct Case {
        const char* name;
        float pause;
        Vector2 secondTap;
        int expectedCount;
    };
    // Each miss breaks just one limit: the late tap is on the same spot, and the far tap, 1 pixel
    // over the limit, comes after the same pause as the good one.
    const Case cases[] = {
        {"quick and close", 0.2f, {105, 100}, 2},
        {"too late", TouchTracker::TapSeconds + 0.1f, {100, 100}, 1},
        {"too far", 0.2f, {100 + TouchTracker::TapPixels + 1, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use the same finger and starting spot, so each one has to begin without the
        // taps of the case before it.
        Input::Reset();
        Input::SimulateTouch(0, TouchPhase::Began, {100, 100});
        NextFrame(0.05f);
        Input::SimulateTouch(0, TouchPhase::Ended, {100, 100});
        // Ends the frame that showed the lifted finger and lets the pause pass on the touch clock
        // in the same call.
        NextFrame(c.pause);
        Input::SimulateTouch(0, TouchPhase::Began, c.secondTap);
        EXPECT_EQ(Input::GetTouch(0).tapCount, c.expectedCount);
    }
}

TEST_F(InputTouchTest, WithoutMultiTouchOnlyTheFirstFingerCounts)
{
    Input::SetMultiTouchEnabled(false);
    Input::SimulateTouch(1, TouchPhase::Began, {10, 10});
    Input::SimulateTouch(2, TouchPhase::Began, {20, 20});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    Input::SimulateTouch(1, TouchPhase::Ended, {10, 10});
    NextFrame();
    Input::SimulateTouch(2, TouchPhase::Began, {20, 20});  // the first finger has lifted
    // Finger 1 began and ended within one frame, so its end is shown only now. It is still listed,
    // yet being lifted it no longer blocks finger 2, which makes two touches.
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Find(2).phase, TouchPhase::Began);
}

} // namespace
} // namespace engine
