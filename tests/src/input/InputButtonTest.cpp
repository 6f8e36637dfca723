/*
 * Checks that a UI button tied to a virtual button name is clicked once for a press, in a scene
 * stepped by hand. A helper component changes the virtual button early in a step, the bound
 * component reacts within that same step, and a counter on the click event records the outcome.
 * The virtual-input registry is shared state, so the test resets it before and after.
 */
#include "src/input/InputButton.h"

#include "tests/src/input/WidgetTestScene.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// Presses or releases a virtual button early in the frame, as an on-screen control would.
class ButtonPresser : public Component {
public:
    static void Declare(Declaration<ButtonPresser>& d) { d.Order(-500); }
    void Update() override
    {
        if (press)
            VirtualInput::SetButtonDown(name);
        if (release)
            VirtualInput::SetButtonUp(name);
        // The flags are one-shot. Left set, they would press or release the button again in the
        // following steps.
        press = release = false;
    }
    std::string name;
    bool press = false;
    bool release = false;
};

TEST(InputButtonTest, ClicksInTheFrameTheVirtualButtonGoesDownOnly)
{
    Runtime runtime;
    VirtualInput::Reset();
    GameObject* object = GameObject::Create("JumpButton");
    auto* button = object->AddComponent<ui::Button>();
    object->AddComponent<InputButton>()->InputButtonName = "Jump";
    auto* presser = GameObject::Create("Presser")->AddComponent<ButtonPresser>();
    presser->name = "Jump";
    int clicks = 0;
    button->OnClick().Add([&] { ++clicks; });

    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 0);
    presser->press = true;
    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 1);
    runtime.StepFrames(3, 0.02f); // held
    EXPECT_TRUE(Controls::GetButton("Jump"));
    EXPECT_EQ(clicks, 1);
    // The release gets a step of its own, so the next press is a fresh change from up to down and
    // counts as a second click.
    presser->release = true;
    runtime.Step(0.02f);
    presser->press = true;
    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 2);

    button->SetInteractable(false); // exactly as a tap: nothing while not interactable
    presser->release = true;
    runtime.Step(0.02f);
    presser->press = true;
    runtime.Step(0.02f);
    EXPECT_EQ(clicks, 2);
    VirtualInput::Reset();
}

} // namespace
