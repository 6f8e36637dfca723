/*
 * Checks how ControlsPanelManager opens, closes and looks up control panels, using a small HUD
 * prefab with on-foot, car and tank panels. Switches go through Controls and take effect within
 * the call, so most checks follow without a frame; frames are stepped where a delay is measured.
 * The failing cases look at the active panel afterwards to show that the previous one stays open.
 * The last tests need no HUD and build just the objects they use in a Runtime of their own.
 */
#include "src/input/ControlsPanelManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Resources.h"
#include "src/input/CarControlPanel.h"
#include "src/input/Controls.h"
#include "src/input/Joystick.h"
#include "src/input/SubPanelsController.h"
#include "src/input/TankControlPanel.h"
#include "src/ui/MenuPanelManager.h"
#include "tests/src/input/WidgetTestScene.h"

#include <stdexcept>

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// The HUD fixture: the on-foot panel (walking and flying sub-panels), the car panel and the tank panel.
class ControlsPanelManagerTest : public testkit::WidgetTest {
protected:
    ControlsPanelManagerTest()
    {
        hud = GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/ControlPanelsHud"));
        hud->SetName("UI");
        Frame();
        manager = &ControlsPanelManager::Instance();
    }

    // The path is relative to the manager and must exist, because the result is dereferenced at
    // once. Inactive panels are found too, which the tests rely on when they ask whether a closed
    // panel is active.
    GameObject& Panel(const std::string& path) const
    {
        return manager->transform().Find(path)->gameObject();
    }

    GameObject* hud = nullptr;
    ControlsPanelManager* manager = nullptr;
};

TEST_F(ControlsPanelManagerTest, StartsOnTheFirstOpenPanelWithItsWidgetsLive)
{
    EXPECT_EQ(manager, GameObject::Find("UI/Canvas/Game/Controls")->GetComponent<ControlsPanelManager>());
    EXPECT_EQ(manager->ActivePanel(), Panel("Character").GetComponent<ControlPanel>());
    EXPECT_TRUE(Panel("Character").GetComponent<Animator>()->GetBool("Open"));
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_FALSE(Panel("Car").ActiveSelf());
}

TEST_F(ControlsPanelManagerTest, SwitchingShowsOnePanelAndMovesTheAxesWithIt)
{
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(Panel("Character").ActiveSelf());
    EXPECT_FALSE(Panel("Character").GetComponent<Animator>()->GetBool("Open"));
    EXPECT_TRUE(Panel("Car").ActiveSelf());
    EXPECT_FALSE(Panel("Car").GetComponent<Animator>()->GetBool("Open")); // no controller: only shown
    EXPECT_EQ(manager->ActivePanel(), Panel("Car").GetComponent<ControlPanel>());
    // The car panel of this prefab has no Horizontal axis, so its absence shows that the on-foot
    // widgets let go of theirs.
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_TRUE(VirtualInput::AxisExists("Vertical"));

    // Already open: neither closed nor opened again, so a widget switched off stays off.
    Joystick* gas = Panel("Car/Gas").GetComponent<Joystick>();
    // Used as a marker: opening the panel again would switch its widgets back on.
    gas->SetEnabled(false);
    Controls::SetControlsByType(ControlsType::Car);
    EXPECT_FALSE(gas->Enabled());

    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_TRUE(Panel("Character").GetComponent<Animator>()->GetBool("Open"));
    EXPECT_FALSE(Panel("Car").ActiveSelf());
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
}

TEST_F(ControlsPanelManagerTest, SubPanelSwitchFirstOpensThePanelThenItsSubPanel)
{
    // Starting from another panel makes the next call do both steps, the panel switch and the
    // sub-panel switch.
    Controls::SetControlsByType(ControlsType::Car);
    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    auto* controller = Panel("Character").GetComponent<SubPanelsController>();
    EXPECT_EQ(manager->ActivePanel(), controller);
    EXPECT_EQ(controller->CurrentPanelIndex(), 1);
    EXPECT_FALSE(Panel("Character/Walk").ActiveSelf());
    EXPECT_TRUE(Panel("Character/Fly").ActiveSelf());
    EXPECT_TRUE(Panel("Character/Fly/Move").GetComponent<Joystick>()->Enabled());
    EXPECT_FALSE(Panel("Character/Walk/Move").GetComponent<Joystick>()->Enabled());
    // The walking stick is off by now, so the axis has to come from the flying sub-panel.
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));

    Controls::SetControlsSubPanel(ControlsType::Character, 1);
    EXPECT_TRUE(Panel("Character/Fly").ActiveSelf());
    // The valid indices are 0 and 1. An index past the end is ignored and the current sub-panel
    // stays.
    controller->OnOpen(2); // beyond the sub-panels
    EXPECT_EQ(controller->CurrentPanelIndex(), 1);
    Controls::SetControlsSubPanel(ControlsType::Character, 0);
    EXPECT_TRUE(Panel("Character/Walk").ActiveSelf());
    EXPECT_FALSE(Panel("Character/Fly").ActiveSelf());
}

TEST_F(ControlsPanelManagerTest, SchemeWithoutAPanelFailsAndSwitchesNothing)
{
    // The prefab has no panel for this scheme, so the lookup has to fail before the open panel is
    // closed.
    EXPECT_THROW(Controls::SetControlsByType(ControlsType::Mech), std::out_of_range);
    EXPECT_THROW(manager->GetControlPanel(ControlsType::Boat), std::out_of_range);
    EXPECT_EQ(manager->ActivePanel(), Panel("Character").GetComponent<ControlPanel>());
    EXPECT_TRUE(Panel("Character").ActiveSelf());
    // A lookup alone returns the panel's transform and does not open it.
    EXPECT_EQ(&manager->GetControlPanel(ControlsType::Tank), &Panel("Tank").transform());
}

TEST_F(ControlsPanelManagerTest, ADestroyedPanelIsNotSwitchedTo)
{
    // Destroys the component but leaves its game object. Unlike a scheme that never had a panel,
    // this one is passed over without an exception.
    Object::DestroyImmediate(Panel("Car").GetComponent<ControlPanel>());
    EXPECT_NO_THROW(Controls::SetControlsByType(ControlsType::Car));
    EXPECT_EQ(manager->ActivePanel(), Panel("Character").GetComponent<ControlPanel>());
    EXPECT_TRUE(Panel("Character").ActiveSelf());
}

TEST_F(ControlsPanelManagerTest, ASwitchThatCannotShowThePanelLeavesTheOpenOneOpen)
{
    // Without an Animator the tank panel cannot be opened. The switch must find this out before it
    // closes the current panel, or the player would be left with no controls.
    Object::DestroyImmediate(Panel("Tank").GetComponent<Animator>());
    EXPECT_THROW(Controls::SetControlsByType(ControlsType::Tank), std::logic_error);
    EXPECT_EQ(manager->ActivePanel(), Panel("Character").GetComponent<ControlPanel>());
    EXPECT_TRUE(Panel("Character").ActiveSelf());
    EXPECT_TRUE(Panel("Character").GetComponent<Animator>()->GetBool("Open"));
    // Its widgets were not switched off.
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
}

TEST_F(ControlsPanelManagerTest, TwoPanelsOfOneSchemeAreASetUpError)
{
    GameObject* second = GameObject::Create("SecondCar");
    second->transform().SetParent(&manager->transform());
    // Placed under the manager with the same scheme as the prefab's car panel, so collecting the
    // panels again meets Car twice.
    second->AddComponent<CarControlPanel>()->ControlsType = ControlsType::Car;
    EXPECT_THROW(manager->SetUpPanels(), std::invalid_argument);
}

TEST_F(ControlsPanelManagerTest, TankGetOutButtonAppearsAfterTheGetInAnimationAndHidesOnClose)
{
    Controls::SetControlsByType(ControlsType::Tank);
    GameObject& getOut = Panel("Tank/GetOut");
    EXPECT_EQ(&TankControlPanel::Instance(), Panel("Tank").GetComponent<TankControlPanel>());
    // 90 frames of 0.02 s make 1.8 s, still too early. The next 15 bring the total to 2.1 s, so
    // the delay ends between the two.
    Frames(90, 0.02f);
    EXPECT_FALSE(getOut.ActiveSelf());
    Frames(15, 0.02f);
    EXPECT_TRUE(getOut.ActiveSelf());

    Controls::SetControlsByType(ControlsType::Character);
    EXPECT_FALSE(getOut.ActiveSelf());
    // Closed before the delay ran out: the pending show is dropped.
    Controls::SetControlsByType(ControlsType::Tank);
    // 1.0 s here and 1.2 s after reopening make 2.2 s in all, enough for the first show to fire
    // had it survived. The second opening alone is only 1.2 s old, so the button must still be
    // hidden.
    Frames(50, 0.02f);
    Controls::SetControlsByType(ControlsType::Character);
    Controls::SetControlsByType(ControlsType::Tank);
    Frames(60, 0.02f);
    EXPECT_FALSE(getOut.ActiveSelf());
}

TEST(ControlPanelInstances, FailUntilTheirPanelIsCreated)
{
    Runtime runtime;
    try {
        TankControlPanel::Instance();
        // Reached if no exception came. FAIL returns from the test rather than throwing, so the
        // catch below does not swallow it.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "TankControlPanel is not initialized");
    }
}

TEST(ControlsPanelChain, EndingWithoutAPanelIsAnError)
{
    Runtime runtime;
    GameObject* object = GameObject::Create("Controls");
    auto* menu = object->AddComponent<Game::UI::MenuPanelManager>();
    GameObject* inner = GameObject::Create("Inner");
    inner->transform().SetParent(&object->transform());
    // The chain runs from a manager to its FirstOpen animator and on to the components beside it.
    // Inner has neither a panel nor a manager yet, so the search ends here with an error.
    menu->FirstOpen = inner->AddComponent<Animator>();
    try {
        ControlsPanelManager::GetControlPanel(menu);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't find ControlPanel component or MenuPanelManager");
    }
    // Through a nested manager the chain reaches a panel.
    auto* nested = inner->AddComponent<Game::UI::MenuPanelManager>();
    GameObject* panel = GameObject::Create("Panel");
    // Panel is not parented to Inner, so it can be reached through FirstOpen but not by walking
    // down the hierarchy.
    nested->FirstOpen = panel->AddComponent<Animator>();
    auto* car = panel->AddComponent<CarControlPanel>();
    EXPECT_EQ(&ControlsPanelManager::GetControlPanel(menu), car);
}

TEST(ControlsReads, UnregisteredNamesReadAtRestAndButtonsExistFromThen)
{
    Runtime runtime;
    // Registrations are shared static state, so they are cleared before the test and again at its
    // end.
    VirtualInput::Reset();
    EXPECT_EQ(Controls::GetAxis("Vertical_Heli"), 0.0f);
    // Reading an unknown axis leaves it unregistered, whereas reading an unknown button below
    // registers it.
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical_Heli"));
    EXPECT_FALSE(Controls::GetButton("Fire2"));
    EXPECT_TRUE(VirtualInput::ButtonExists("Fire2"));
    VirtualInput::Reset();
}

} // namespace
