/*
 * Drives one button by simulated taps and by direct Click calls, and counts how often its listener
 * runs. The fixture builds the button and runs a frame; each test then subscribes its own listener
 * to the shared counter.
 */
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiTest;

namespace {
class ButtonClick : public UiTest {
protected:
    ButtonClick()
    {
        AddEventSystem();
        button = AddImage("Button", {100, 100}, {80, 40}).gameObject().AddComponent<Button>();
        Frame();
    }

    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonClick, TapRunsListenersUntilTheyAreRemoved)
{
    // Kept in a variable because Remove has to be given the same delegate that was added.
    const Delegate<> count([this] { ++clicks; });
    button->OnClick().Add(count);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    Tap({300, 300});
    EXPECT_EQ(clicks, 1);
    button->Click();
    EXPECT_EQ(clicks, 2);

    button->OnClick().Remove(count);
    Tap({100, 100});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonClick, NothingHappensWhileNotInteractable)
{
    button->OnClick() += [this] { ++clicks; };
    button->SetInteractable(false);
    Tap({100, 100});
    button->Click();
    EXPECT_EQ(clicks, 0);

    button->SetInteractable(true);
    // The button's own flag is true again here, so what blocks the tap is the group on the same
    // object.
    auto* group = button->gameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Tap({100, 100});
    EXPECT_EQ(clicks, 0);

    group->SetInteractable(true);
    Tap({100, 100});
    EXPECT_EQ(clicks, 1);
    button->SetEnabled(false);
    button->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, ListenerMayRemoveItselfDuringTheClick)
{
    // Declared before it is assigned, since the lambda refers to it by reference in order to
    // remove itself.
    Delegate<> once;
    once = Delegate<>([&] {
        ++clicks;
        button->OnClick().Remove(once);
    });
    button->OnClick().Add(once);
    button->Click();
    button->Click();
    EXPECT_EQ(clicks, 1);
}
} // namespace
