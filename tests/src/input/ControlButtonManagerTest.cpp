/*
 * Checks how ControlButtonManager turns two pedal buttons into one virtual axis, and that the axis
 * comes and goes with the manager's enabled state.
 */
#include "src/input/ControlButtonManager.h"

#include "src/input/ControlAxisButton.h"
#include "tests/src/input/WidgetTestScene.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

class ControlButtonManagerTest : public testkit::WidgetTest {};

TEST_F(ControlButtonManagerTest, PedalButtonsSetTheAxisWhichExistsOnlyWhileEnabled)
{
    auto* manager = GameObject::Create("Pedals")->AddComponent<ControlButtonManager>();
    ASSERT_TRUE(VirtualInput::AxisExists("Vertical"));
    struct Pedal {
        Vector2 centre;
        float pressed;
    };
    for (const Pedal p : {Pedal{{100, 100}, 1.0f}, Pedal{{300, 100}, -1.0f}}) {
        auto* button = AddImage("Pedal", p.centre, {80, 80}).gameObject().AddComponent<ControlAxisButton>();
        button->Manager = manager;
        button->PressedValue = p.pressed;
    }
    Frame();
    Touch(TouchPhase::Began, {100, 100});
    EXPECT_EQ(Axis("Vertical"), 1.0f);
    // The first finger is still down, yet the newer press replaces its value: -1, not a sum of 0.
    Touch(TouchPhase::Began, {300, 100}, 2);
    EXPECT_EQ(Axis("Vertical"), -1.0f);
    // Releasing one pedal rests the axis even though finger 1 still holds the other.
    Touch(TouchPhase::Ended, {300, 100}, 2);
    EXPECT_EQ(Axis("Vertical"), 0.0f);

    manager->SetEnabled(false);
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical"));
    // A value set while disabled must not surface after enabling.
    manager->SetAxis(0.5f);
    manager->SetEnabled(true);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
}

} // namespace
