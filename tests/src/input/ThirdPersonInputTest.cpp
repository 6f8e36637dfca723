/*
 * Checks how the third-person preset turns raw and virtual input into hub slots. Virtual axes and
 * desktop bindings feed Move and Rotate, named buttons feed bool slots, and movement passes
 * through a smoothing history that takes a sample per update. The tests call the hub's update
 * directly, so the number of calls sets how far the smoothing has got.
 */
#include "InputTestRig.h"

#include "src/input/ThirdPersonInput.h"

#include "engine/input/VirtualAxis.h"

using namespace Game::Character::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

class ThirdPersonInputTest : public InputTest {
protected:
    // Members are initialised after the base class, so raw input is already fresh and the bindings
    // directory is set when the hub wakes.
    InputManager& hub = MakeHub<ThirdPersonInput>(InputPreset::ThirdPerson);

    // The odd default makes an invalid slot stand out: a result of zero proves that the slot was
    // written.
    Vector2 Slot(InputType type) { return hub.GetInput(type, Vector2(99.0f, 99.0f)); }
};

TEST_F(ThirdPersonInputTest, IdleLookIsZeroAndValidUnlessTheCursorIsLocked)
{
    engine::Input::SimulateMouseDelta({20.0f, -10.0f});
    hub.GameUpdate();
    // The mouse has moved, yet the slot is zero because the cursor is not locked.
    EXPECT_EQ(Slot(InputType::Rotate), Vector2::Zero());

    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
    // The simulated delta still stands at this second update: 20 x 0.002 = 0.04 and -10 x 0.002 =
    // -0.02.
    hub.GameUpdate();
    // Mouse pixels scaled by the bindings' 0.002.
    EXPECT_NEAR(Slot(InputType::Rotate).x, 0.04f, 1e-6f);
    EXPECT_NEAR(Slot(InputType::Rotate).y, -0.02f, 1e-6f);

    engine::VirtualAxis lookX("Horizontal_R");
    lookX.Update(0.4f);
    hub.GameUpdate();
    // The mouse is not mixed in: y reads 0 and not -0.02.
    EXPECT_EQ(Slot(InputType::Rotate), Vector2(0.4f, 0.0f)); // the look pad wins over the mouse
}

TEST_F(ThirdPersonInputTest, KeysAndTheOnScreenStickBothMoveAndReleaseDecays)
{
    engine::VirtualAxis vertical("Vertical");
    vertical.Update(1.0f);
    engine::Input::SimulateKey(KeyCode::D, true);
    // Ten updates fill the movement history with full deflection, so the smoothed value reaches 1.
    for (int i = 0; i < 10; ++i)
        hub.GameUpdate();
    EXPECT_NEAR(Slot(InputType::Move).x, 1.0f, 1e-5f);
    EXPECT_NEAR(Slot(InputType::Move).y, 1.0f, 1e-5f);

    vertical.Update(0.0f);
    engine::Input::SimulateKey(KeyCode::D, false);
    // The first update after the release adds one zero sample; the older ones still count, so the
    // value lies between 0 and 1 and drops further with the next update.
    hub.GameUpdate();
    const Vector2 first = Slot(InputType::Move);
    EXPECT_GT(first.x, 0.0f);
    EXPECT_LT(first.x, 1.0f);
    hub.GameUpdate();
    EXPECT_LT(Slot(InputType::Move).x, first.x);
}

TEST_F(ThirdPersonInputTest, ButtonsFillTheirSlotsAndGesturesAreNeverWritten)
{
    struct Case {
        const char* name;
        InputType slot;
    };
    const Case cases[] = {
        {"Reset", InputType::Reset},         {"Aim", InputType::Aim},       {"Fire", InputType::Fire},
        {"Crouch", InputType::Crouch},       {"Walk", InputType::Walk},     {"Jump", InputType::Jump},
        {"Sprint", InputType::Sprint},       {"Jab", InputType::MeleeArm},  {"Cross", InputType::MeleeFoot},
        {"ShootRope", InputType::ShootRope}, {"Fly", InputType::Fly},       {"Action", InputType::Action},
    };
    // Each read passes the opposite of the expected value as its default, so an unwritten slot
    // would fail the check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::VirtualInput::SetButtonDown(c.name);
        hub.GameUpdate();
        EXPECT_TRUE(hub.GetInput(c.slot, false));
        engine::VirtualInput::SetButtonUp(c.name);
        hub.GameUpdate();
        EXPECT_FALSE(hub.GetInput(c.slot, true));
    }
    for (InputType never : {InputType::Pan, InputType::Zoom, InputType::Die, InputType::WaypointPos})
        EXPECT_FALSE(hub.GetInput(never).Valid);
}

TEST_F(ThirdPersonInputTest, MovementFilterIsFedWhileMoveIsDisabled)
{
    engine::VirtualAxis horizontal("Horizontal");
    horizontal.Update(1.0f);
    // Disabling the group stops the Move slot from being written but not the sampling behind it.
    hub.EnableInputGroup(InputGroup::CameraMove, false);
    for (int i = 0; i < 10; ++i)
        hub.GameUpdate();
    EXPECT_FALSE(hub.GetInput(InputType::Move).Valid);
    hub.EnableInputGroup(InputGroup::CameraMove, true);
    // One update is enough to read 1, because the ten samples taken while disabled are already
    // stored.
    hub.GameUpdate();
    EXPECT_NEAR(Slot(InputType::Move).x, 1.0f, 1e-5f); // the history was already full
}

} // namespace
