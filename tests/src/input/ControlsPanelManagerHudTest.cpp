/*
 * Runs the game's real HUD prefab and checks that its panels, sticks and buttons are wired to the
 * virtual axes and button names. Each test picks a scheme through Controls, steps a frame, and
 * then reads the result from VirtualInput, Controls or the panel manager. Input is given as mouse
 * moves and presses at the widgets' screen positions, so the whole way from pointer to axis is
 * covered. Captured log messages show whether the prefab loads and switches without errors.
 */
#include "src/input/ControlsPanelManager.h"

#include "engine/core/Paths.h"
#include "engine/core/Resources.h"
#include "src/input/Controls.h"
#include "src/input/MechControlPanel.h"
#include "src/input/StickImages.h"
#include "tests/src/input/WidgetTestScene.h"
#include "support/TestProfile.h"

using namespace engine;
using namespace Game::GlobalComponent;

namespace {

// The game's own HUD template, as the game scene places it.
class ControlsPanelManagerHudTest : public testkit::WidgetTest {
protected:
    ControlsPanelManagerHudTest()
    {
        // The data directory has to be set before the prefab is loaded from it. The instance is
        // then named UI because the lookups below start their paths with that name.
        Paths::SetDataDirectory(CITY_ASSETS_DIR);
        GameObject::Instantiate(*Resources::LoadPrototype("Prefabs/UI"))->SetName("UI");
        Frame();
    }

    LogCapture log; // made before the constructor runs, so it holds the set-up's messages too
    TestProfile profile; // the HUD's equipment buttons read the owned stock from the saved data
};

TEST_F(ControlsPanelManagerHudTest, MouseDragOnTheWalkingStickMovesHorizontalAndVertical)
{
    // Nothing has been done in the test yet, so these two counts cover the loading of the prefab
    // and its first frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    Transform* move = GameObject::Find("UI/Canvas/Game/Controls/Character/Walk/Move")->transform().Find("Base");
    const Vector2 centre(StickImages::ScreenPosition(*move->gameObject().GetComponent<ui::RectTransform>()));
    Input::SimulateMousePosition(centre);
    Input::SimulateMouseButton(0, true);
    Frame();
    // Far enough to push the stick to its limit on both axes at once. Expecting 1 and -1 together
    // means each axis is limited separately; a circular limit would give about 0.71 on each.
    Input::SimulateMousePosition(centre + Vector2(300, -300));
    Frame();
    EXPECT_NEAR(Axis("Horizontal"), 1.0f, 1e-4f);
    EXPECT_NEAR(Axis("Vertical"), -1.0f, 1e-4f);
    Input::SimulateMouseButton(0, false);
    Frame();
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(ControlsPanelManagerHudTest, EverySchemeOfTheGameHasAPanelThatShowsItsAxes)
{
    struct Case {
        ControlsType type;
        std::vector<const char*> axes;
    };
    // The order matters to the check after the loop: Character comes last, after Copter has
    // registered Vertical_Heli.
    const Case cases[] = {
        {ControlsType::Car, {"Horizontal", "Vertical"}},
        {ControlsType::Tank, {"Horizontal", "Vertical", "Horizontal_R"}},
        {ControlsType::Moto, {"Horizontal", "Vertical"}},
        {ControlsType::Bike, {"Horizontal", "Vertical"}},
        {ControlsType::Copter, {"Horizontal", "Vertical_Heli", "Horizontal_R"}},
        {ControlsType::Mech, {"Horizontal", "Vertical", "Horizontal_R"}},
        {ControlsType::CharacterIndoor, {"Horizontal", "Vertical", "Horizontal_R"}},
        {ControlsType::Character, {"Horizontal", "Vertical", "Horizontal_R"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Controls::SetControlsByType(c.type);
        Frame();
        for (const char* axis : c.axes)
            EXPECT_TRUE(VirtualInput::AxisExists(axis)) << axis;
    }
    // Switching away from the helicopter panel must have taken its own axis with it.
    EXPECT_FALSE(VirtualInput::AxisExists("Vertical_Heli"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Controls::SetControlsByType(ControlsType::Mech);
    Frame();
    MechControlPanel::Instance().EnableToSideRotationButtons();
    EXPECT_TRUE(GameObject::Find("UI/Canvas/Game/Controls/Mech/RotateLeft"));
}

TEST_F(ControlsPanelManagerHudTest, VehicleKindsShowTheirPanelsAndOthersChangeNothing)
{
    using Game::Vehicle::VehicleType;
    struct Case {
        VehicleType vehicle;
        ControlsType shown;
    };
    // Order matters here. The last four kinds have no panel of their own and expect Mech because
    // the case before them left it open, so a new kind that has a panel belongs above the Mech
    // row.
    const Case cases[] = {
        {VehicleType::Car, ControlsType::Car},       {VehicleType::Motorbike, ControlsType::Moto},
        {VehicleType::Bicycle, ControlsType::Bike},  {VehicleType::Tank, ControlsType::Tank},
        {VehicleType::Copter, ControlsType::Copter}, {VehicleType::Mech, ControlsType::Mech},
        {VehicleType::Boat, ControlsType::Mech},     {VehicleType::None, ControlsType::Mech},
        {VehicleType::Any, ControlsType::Mech},      {VehicleType::Plane, ControlsType::Mech},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.vehicle));
        Controls::SetControlsByVehicle(c.vehicle);
        Frame();
        // A fatal check, since the next line dereferences the panel.
        ASSERT_NE(ControlsPanelManager::Instance().ActivePanel(), nullptr);
        EXPECT_EQ(ControlsPanelManager::Instance().ActivePanel()->GetPanelType(), c.shown);
    }
}

// Every button name the hero and the vehicles read has a touch button on its panel, and a tap on it holds the
// name down while the finger stays.
TEST_F(ControlsPanelManagerHudTest, EveryReadButtonNameHasATouchButtonThatHoldsIt)
{
    struct Case {
        ControlsType panel;
        const char* path;
        const char* name;
    };
    // Paths are relative to the Controls object. Fire2 is listed for two panels, and each case
    // opens its own panel first, so both buttons are tested.
    const Case cases[] = {
        {ControlsType::Character, "Character/Walk/JumpButton", "Jump"},
        {ControlsType::Character, "Character/Walk/SprintButton", "Sprint"},
        {ControlsType::Character, "Character/Walk/CrouchButton", "Crouch"},
        {ControlsType::Character, "Character/Walk/WalkButton", "Walk"},
        {ControlsType::Character, "Character/Walk/ResetButton", "Reset"},
        {ControlsType::Character, "Character/Walk/JabButton", "Jab"},
        {ControlsType::Character, "Character/Walk/CrossButton", "Cross"},
        {ControlsType::Character, "Character/Walk/ShootRopeButton", "ShootRope"},
        {ControlsType::Character, "Character/Walk/FlyButton", "Fly"},
        {ControlsType::Copter, "Copter/Fire2Button", "Fire2"},
        {ControlsType::Mech, "Mech/Fire2Button", "Fire2"},
        {ControlsType::Mech, "Mech/RotateLeft", "TurnLeft"},
        {ControlsType::Mech, "Mech/RotateRight", "TurnRight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Controls::SetControlsByType(c.panel);
        Frame();
        Transform* widget = GameObject::Find("UI/Canvas/Game/Controls")->transform().Find(c.path);
        ASSERT_NE(widget, nullptr);
        // Done after the panel switch and its frame, and before the press, so the widget is active
        // when the pointer reaches it.
        widget->gameObject().SetActive(true); // the ability buttons show only for a hero that has the ability
        const Vector2 at(StickImages::ScreenPosition(*widget->gameObject().GetComponent<ui::RectTransform>()));
        Input::SimulateMousePosition(at);
        Input::SimulateMouseButton(0, true);
        Frame();
        EXPECT_TRUE(Controls::GetButton(c.name));
        // Letting go here also means that the next case switches panels with no press held.
        Input::SimulateMouseButton(0, false);
        Frame();
        EXPECT_FALSE(Controls::GetButton(c.name));
    }
}

} // namespace
