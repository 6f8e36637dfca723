/*
 * Checks how raw engine touches, or the mouse standing in for them, become per-finger states that
 * last from frame to frame. Each test feeds an event, runs a frame and reads the finger's record,
 * since the processor's state advances only with frames. The order of events and frames is
 * therefore part of what is tested: Start and End each last a single frame.
 */
#include "TouchLayerRig.h"

#include "src/input/mobile/TouchProcessor.h"

using namespace Game::Character::Input::Mobile;
using engine::Vector2;

namespace {

class TouchProcessorTest : public TouchLayerTest {
protected:
    // Looks the finger up by its index, which for engine touches matches the finger id.
    const SimTouch& Finger(int index) { return layer->Processor().GetTouch(index); }
};

TEST_F(TouchProcessorTest, AFingerGoesThroughStartStationaryMovingEndAndInvalid)
{
    EXPECT_EQ(Finger(0).Status, TouchStatus::Invalid);
    Down(0, {100, 100});
    EXPECT_EQ(Finger(0).Status, TouchStatus::Start);
    EXPECT_EQ(Finger(0).StartPosition, Vector2(100, 100));
    EXPECT_EQ(layer->Processor().GetActiveTouchCount(), 1);
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::Stationary);
    MoveTo(0, {110, 100});
    EXPECT_EQ(Finger(0).Status, TouchStatus::Moving);
    EXPECT_EQ(Finger(0).DeltaPosition, Vector2(10, 0));
    // The frame of the press counts as zero, and the two frames since then give 2/60 s.
    EXPECT_NEAR(Finger(0).PressTime, 2 * FrameSeconds, 1e-6f);
    Up(0, {110, 100});
    EXPECT_EQ(Finger(0).Status, TouchStatus::End);
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::Invalid);
    EXPECT_EQ(layer->Processor().GetActiveTouchCount(), 0);
}

TEST_F(TouchProcessorTest, AFingerThatVanishesWithoutAnEndReadsEndForOneFrame)
{
    Down(1, {200, 200});
    Frame();
    // Finger 1 is used alone here, so its ending cannot depend on finger 0 being present.
    engine::Input::Reset(); // the engine forgets the finger without an ended phase
    Frame();
    EXPECT_EQ(Finger(1).Status, TouchStatus::End);
    Frame();
    EXPECT_EQ(Finger(1).Status, TouchStatus::Invalid);
}

TEST_F(TouchProcessorTest, SmallMovesAccumulateUntilTheyPassTheThreshold)
{
    Down(0, {100, 100});
    MoveTo(0, {100.3f, 100});
    // A move of 0.3 is below the threshold, but the reference point stays at 100, so the next 0.3
    // adds up to 0.6 and passes it.
    EXPECT_EQ(Finger(0).Status, TouchStatus::Stationary);
    MoveTo(0, {100.6f, 100});
    EXPECT_EQ(Finger(0).Status, TouchStatus::Moving);
    EXPECT_NEAR(Finger(0).DeltaPosition.x, 0.6f, 1e-4f);
    // Counted from where it last moved.
    MoveTo(0, {100.9f, 100});
    // The reference is now 100.6, which makes this move 0.3 again and not 0.9.
    EXPECT_EQ(Finger(0).Status, TouchStatus::Stationary);
    EXPECT_NEAR(Finger(0).DeltaPosition.x, 0.3f, 1e-4f);
}

TEST_F(TouchProcessorTest, TheMouseIsTheFirstFingerAndWithTheSimulationKeyTheSecond)
{
    layer->SimulateTouches = true;
    engine::Input::SimulateMousePosition({300, 300});
    // The key is down before the button is pressed, so both fingers start in the same frame at
    // (300, 300).
    engine::Input::SimulateKey(engine::KeyCode::LeftAlt, true);
    engine::Input::SimulateMouseButton(0, true);
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::Start);
    EXPECT_EQ(Finger(1).Status, TouchStatus::Start);
    // The key let go, the second finger stays behind while the first follows the mouse.
    engine::Input::SimulateKey(engine::KeyCode::LeftAlt, false);
    engine::Input::SimulateMousePosition({360, 300});
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::Moving);
    EXPECT_EQ(Finger(0).Position, Vector2(360, 300));
    EXPECT_EQ(Finger(1).Status, TouchStatus::Stationary);
    EXPECT_EQ(Finger(1).Position, Vector2(300, 300));
    engine::Input::SimulateMouseButton(0, false);
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::End);
    Frame();
    EXPECT_EQ(Finger(0).Status, TouchStatus::Invalid);
}

TEST_F(TouchProcessorTest, QuickMouseTapsCountUp)
{
    layer->SimulateTouches = true;
    for (int tap = 0; tap < 2; ++tap) {
        engine::Input::SimulateMouseButton(0, true);
        Frame();
        engine::Input::SimulateMouseButton(0, false);
        Frame();
    }
    // Both taps fit into four frames, about 0.07 s, which is quick enough to count as a series.
    EXPECT_EQ(Finger(0).TapCount, 2);
    // Half a second without a press ends the series and the count goes back to 1.
    Frame(30);
    EXPECT_EQ(Finger(0).TapCount, 1);
}

} // namespace
