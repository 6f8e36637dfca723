#include "src/tools/CameraTuningWindow.h"

#include "tests/engine/prefs/TempDirectory.h"
#include "support/CameraRigTest.h"

#include "src/camera/GUIUtils.h"
#include "src/camera/config/DeadConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"
#include "src/camera/modes/DeadCameraMode.h"
#include "src/camera/modes/ThirdPersonCameraMode.h"

#include "support/DebugUiDriver.h"

#include "engine/debugui/DebugUi.h"
#include "engine/input/Input.h"

#include <filesystem>
#include <fstream>
#include <vector>

using Game::Character::Config::DeadConfig;
using Game::Character::Config::ThirdPersonConfig;
using Game::Character::Modes::DeadCameraMode;
using Game::Character::Modes::ThirdPersonCameraMode;
using Game::Character::Utils::GUIUtils;
using Game::Tools::CameraTuningWindow;
using engine::Vector2;

namespace {

// The running third-person camera with the tuning window on an object of its own. The configuration files
// come from an empty data directory of the test's own, so the built-in values stand and a save lands there.
class CameraTuningWindowTest : public CameraRigTest {
protected:
    CameraTuningWindowTest() { engine::Paths::SetDataDirectory(data.Path()); }

    void StartCamera()
    {
        mode = &StartMode<ThirdPersonCameraMode, ThirdPersonConfig>("ThirdPerson", [this](ThirdPersonConfig& c) {
            config = &c;
        });
        Step();
    }
    void PressToggle()
    {
        engine::Input::SimulateKey(tool->ToggleKey, true);
        Step();
        engine::Input::SimulateKey(tool->ToggleKey, false);
        Step();
    }
    bool Drawn() const
    {
        const engine::debugui::DebugUi* debugUi = engine::debugui::DebugUi::Find();
        return debugUi && debugUi->Has(*tool);
    }
    // The controls of the configuration, top to bottom, in the column where the labelled widgets start.
    std::vector<Vector2> Controls()
    {
        const float x = config->WindowPos.x + ImGui::GetStyle().WindowPadding.x + GUIUtils::labelMaxWidth + 4.0f;
        return user.ControlsDown(x, config->WindowPos.y + 20.0f, 700.0f);
    }
    // The "Save" button: the first control down the window's left edge.
    Vector2 SaveButton()
    {
        const float x = config->WindowPos.x + ImGui::GetStyle().WindowPadding.x + 4.0f;
        const std::vector<Vector2> found = user.ControlsDown(x, config->WindowPos.y + 20.0f, 200.0f);
        return found.empty() ? Vector2(-1.0f, -1.0f) : found.front();
    }
    std::filesystem::path ConfigFile() const
    {
        return data.Path() / "Prefabs/Managers/GameCamera/Resources/Config/ThirdPersonConfig.json";
    }

    TempDirectory data;
    CameraTuningWindow* tool = engine::GameObject::Create("DevTools")->AddComponent<CameraTuningWindow>();
    ThirdPersonCameraMode* mode = nullptr;
    ThirdPersonConfig* config = nullptr;
    DebugUiDriver user{[this] { Step(); }};
};

TEST_F(CameraTuningWindowTest, ItsKeyOpensAndClosesTheWindow)
{
    StartCamera();
    EXPECT_FALSE(tool->IsOpen());
    EXPECT_FALSE(Drawn());
    PressToggle();
    EXPECT_TRUE(tool->IsOpen());
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(tool->Shown(), config);
    PressToggle();
    EXPECT_FALSE(tool->IsOpen());
    EXPECT_FALSE(Drawn());
}

TEST_F(CameraTuningWindowTest, TheCloseBoxAndSwitchingTheToolOffCloseIt)
{
    StartCamera();
    PressToggle();
    // The title bar holds the collapse arrow on the left and the close box on the right.
    const float title = config->WindowPos.y + 9.0f;
    const std::vector<Vector2> boxes =
        user.ControlsAlong({config->WindowPos.x + config->WindowSize.x - 60.0f, title},
                           {config->WindowPos.x + config->WindowSize.x - 2.0f, title});
    ASSERT_EQ(boxes.size(), 1u);
    user.Click(boxes[0]);
    EXPECT_FALSE(tool->IsOpen());
    EXPECT_FALSE(Drawn());

    PressToggle();
    ASSERT_TRUE(Drawn());
    tool->SetEnabled(false);
    Step();
    EXPECT_FALSE(Drawn());
}

TEST_F(CameraTuningWindowTest, ASliderEditReachesTheModesStoredValueAndTheRunningCamera)
{
    StartCamera();
    ASSERT_NEAR(lens->FieldOfView(), 60.0f, 1e-3f);
    PressToggle();
    const std::vector<Vector2> controls = Controls();
    ASSERT_GE(controls.size(), 13u); // at least "Default"'s thirteen keys
    user.ControlClick(controls[0]);  // "Default"'s FOV
    user.Retype("75");
    EXPECT_EQ(config->GetFloat("Default", "FOV"), 75.0f);
    EXPECT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
    Step(2);
    EXPECT_EQ(config->GetFloat("FOV"), 75.0f);
    EXPECT_NEAR(lens->FieldOfView(), 75.0f, 1e-3f);
}

TEST_F(CameraTuningWindowTest, SaveWritesTheFileTheConfigurationLoadsNextTime)
{
    StartCamera();
    PressToggle();
    const std::vector<Vector2> controls = Controls();
    ASSERT_FALSE(controls.empty());
    user.ControlClick(controls[0]);
    user.Retype("72");
    ASSERT_FALSE(std::filesystem::exists(ConfigFile()));
    user.Click(SaveButton());
    EXPECT_TRUE(std::filesystem::exists(ConfigFile()));
    EXPECT_EQ(tool->SaveStatus(), "Saved ThirdPersonConfig.json");

    ThirdPersonConfig& loaded = *engine::GameObject::Create("Loaded")->AddComponent<ThirdPersonConfig>();
    EXPECT_EQ(loaded.GetFloat("FOV"), 72.0f);
    EXPECT_EQ(loaded.GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(loaded.Params.Size(), config->Params.Size());
}

TEST_F(CameraTuningWindowTest, ASaveThatCannotWriteSaysSo)
{
    // A file where the configuration folder should be: neither the folder nor the file can be made.
    std::filesystem::create_directories(ConfigFile().parent_path().parent_path());
    std::ofstream(ConfigFile().parent_path()) << "in the way";
    StartCamera();
    tool->Save(*config);
    EXPECT_EQ(tool->SaveStatus(), "Could not save " + config->DefaultConfigPath());
    EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
}

TEST_F(CameraTuningWindowTest, TheWindowFollowsTheCurrentCameraMode)
{
    Game::Character::Config::DeadConfig* dead = nullptr;
    engine::GameObject* deadObject = Child("Dead");
    dead = deadObject->AddComponent<DeadConfig>();
    deadObject->AddComponent<DeadCameraMode>();
    StartCamera();
    PressToggle();
    tool->Save(*config);
    EXPECT_FALSE(tool->SaveStatus().empty());

    manager->SetMode(Game::Character::Modes::Type::Dead, false);
    Step();
    EXPECT_EQ(tool->Shown(), dead);
    EXPECT_TRUE(tool->SaveStatus().empty()); // that save was of another configuration
    EXPECT_EQ(Controls().size(), 7u);        // the dead camera's seven keys, one mode
}

TEST_F(CameraTuningWindowTest, WithoutACameraTheWindowOpensEmpty)
{
    PressToggle();
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(tool->Shown(), nullptr);
    Step(3);
    EXPECT_TRUE(tool->IsOpen());
}

} // namespace
