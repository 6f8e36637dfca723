#include "tests/src/camera/config/CameraConfigTest.h"

#include "src/camera/GUIUtils.h"
#include "src/camera/config/CollisionConfig.h"
#include "src/camera/config/DeadConfig.h"
#include "src/camera/config/FPSConfig.h"
#include "src/camera/config/ThirdPersonConfig.h"

#include "support/DebugUiWindow.h"

#include "engine/platform/Screen.h"

#include <vector>

using namespace Game::Character::Config;
using Game::Character::Utils::GUIUtils;
using engine::Vector2;
using engine::Vector3;

namespace {

// A configuration's tuning content in a window at its own place and size, on a screen tall enough for the
// whole window, played through the debug UI's input.
class GUIWindowTest : public CameraConfigTest {
protected:
    GUIWindowTest() { engine::Screen::SetSize(1280, 1000); }
    ~GUIWindowTest() override { engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight); }

    template <typename T>
    T& Show()
    {
        T& config = Make<T>();
        window = std::make_unique<DebugUiWindow>(config.WindowPos, config.WindowSize);
        window->content = [&config] { config.GUIWindow(0); };
        Frames(1);
        return config;
    }
    // Every control of the content, top to bottom, in the column where the labelled widgets start.
    std::vector<Vector2> Controls()
    {
        return user.ControlsDown(window->ControlColumn(GUIUtils::labelMaxWidth), window->position.y + 20.0f,
                                 window->position.y + window->size.y - 4.0f);
    }
    // Types `text` into the control at `at`: a slider takes it with the control key held.
    void Enter(const Vector2& at, const char* text, bool slider = true)
    {
        if (slider)
            user.ControlClick(at);
        else
            user.Click(at);
        user.Retype(text);
    }

    std::unique_ptr<DebugUiWindow> window;
    DebugUiDriver user{[this] { Frames(1); }};
};

// The first-person configuration: "Default" and "Crouch" with FOV, RotationSpeedX, RotationSpeedY,
// RotationYMax, RotationYMin, TargetOffset, Orthographic, HideTarget.
constexpr std::size_t FpsKeys = 8;
constexpr std::size_t Fov = 0, TargetOffset = 5, HideTarget = 7;

TEST_F(GUIWindowTest, AnEditGoesToTheStoredValueOfItsModeAndTheWorkingCopyFollows)
{
    FPSConfig& config = Show<FPSConfig>();
    const std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 2 * FpsKeys + 1); // both modes, then the "Show transitions" toggle

    Enter(controls[FpsKeys + Fov], "75");
    EXPECT_EQ(config.GetFloat("Crouch", "FOV"), 75.0f);
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 60.0f);
    EXPECT_EQ(config.GetFloat("FOV"), 60.0f);

    Enter(controls[Fov], "30");
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 30.0f);
    Frames(1);
    EXPECT_EQ(config.GetFloat("FOV"), 30.0f); // the current mode's blended value follows at its step
    EXPECT_EQ(config.GetFloatMin("FOV"), 20.0f);
    EXPECT_EQ(config.GetFloatMax("FOV"), 100.0f);
}

TEST_F(GUIWindowTest, ASliderKeepsTheValueInsideTheRangeOfTheParameter)
{
    FPSConfig& config = Show<FPSConfig>();
    const std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 2 * FpsKeys + 1);
    Enter(controls[Fov], "250");
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 100.0f);
    Enter(controls[Fov], "-40");
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 20.0f);
}

TEST_F(GUIWindowTest, TogglesVectorsAndTextsReachTheirModes)
{
    FPSConfig& config = Show<FPSConfig>();
    const std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 2 * FpsKeys + 1);

    user.Click(controls[FpsKeys + HideTarget]);
    EXPECT_FALSE(config.GetBool("Crouch", "HideTarget"));
    EXPECT_TRUE(config.GetBool("Default", "HideTarget"));

    const std::vector<Vector2> fields = user.ControlsAlong(
        controls[TargetOffset], {window->position.x + window->size.x - 4.0f, controls[TargetOffset].y});
    ASSERT_EQ(fields.size(), 3u);
    Enter(fields[1], "0.5", false);
    EXPECT_EQ(config.GetVector3("Default", "TargetOffset"), Vector3(0.0f, 0.5f, 0.0f));
    Enter(fields[2], "up", false);
    EXPECT_EQ(config.GetVector3("Default", "TargetOffset"), Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(config.GetVector3("Crouch", "TargetOffset"), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(GUIWindowTest, ATextParameterIsEditedAndASelectionShowsNoControl)
{
    CollisionConfig& config = Show<CollisionConfig>();
    const std::vector<Vector2> controls = Controls();
    // Sixteen keys a mode, of which the selection draws nothing; then the "Show transitions" toggle.
    ASSERT_EQ(controls.size(), 2 * 15 + 1);
    Enter(controls[3], "Hero", false); // "IgnoreCollisionTag", the fourth key
    EXPECT_EQ(config.GetString("Default", "IgnoreCollisionTag"), "Hero");
    EXPECT_EQ(config.GetString("Transformer", "IgnoreCollisionTag"), "Player");
    EXPECT_EQ(config.GetSelection("Default", "CollisionAlgorithm"), "Simple");
}

TEST_F(GUIWindowTest, ASingleModeShowsNoTransitionControls)
{
    Show<DeadConfig>();
    EXPECT_EQ(Controls().size(), 7u); // its seven keys and nothing after them
}

TEST_F(GUIWindowTest, ShowTransitionsAddsASliderPerModeFromNoneToTwoSeconds)
{
    FPSConfig& config = Show<FPSConfig>();
    std::vector<Vector2> controls = Controls();
    ASSERT_EQ(controls.size(), 2 * FpsKeys + 1);
    EXPECT_FALSE(config.showTransitions);
    user.Click(controls.back());
    EXPECT_TRUE(config.showTransitions);

    controls = Controls();
    ASSERT_EQ(controls.size(), 2 * FpsKeys + 1 + 2);
    Enter(controls[2 * FpsKeys + 2], "5"); // "Crouch"
    EXPECT_EQ(*config.Transitions.Find("Crouch"), 2.0f);
    EXPECT_EQ(*config.Transitions.Find("Default"), 0.25f);
    Enter(controls[2 * FpsKeys + 1], "-1"); // "Default"
    EXPECT_EQ(*config.Transitions.Find("Default"), 0.0f);

    // The new time is the blend's: half of 2 s into the switch (the configuration steps once a frame here).
    config.SetFloat("Crouch", "FOV", 40.0f);
    ASSERT_TRUE(config.SetCameraMode("Crouch"));
    Frames(50, 0.02f);
    EXPECT_NEAR(config.GetTransitionTime("Crouch"), 0.5f, 1e-4f);

    user.Click(controls[2 * FpsKeys]);
    EXPECT_FALSE(config.showTransitions);
    EXPECT_EQ(Controls().size(), 2 * FpsKeys + 1);
}

TEST_F(GUIWindowTest, TheScrollPositionIsKeptInTheConfiguration)
{
    ThirdPersonConfig& config = Show<ThirdPersonConfig>();
    Frames(1); // the view knows how far it scrolls only from a frame that laid out its content
    const Vector2 inside = window->position + Vector2(200.0f, 300.0f);
    user.Wheel(inside, -5.0f);
    Frames(1);
    const float scrolled = config.scrolling.y;
    EXPECT_GT(scrolled, 0.0f);

    // Set by the caller, it moves the view: the first control is no longer "Default"'s FOV.
    config.scrolling = {0.0f, 0.0f};
    Frames(1);
    std::vector<Vector2> controls = Controls();
    ASSERT_FALSE(controls.empty());
    Enter(controls[0], "70");
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 70.0f);

    config.scrolling = {0.0f, 23.0f * 13.0f + 27.0f};
    Frames(1);
    controls = Controls();
    ASSERT_FALSE(controls.empty());
    Enter(controls[0], "35");
    EXPECT_EQ(config.GetFloat("Default", "FOV"), 70.0f);
}

} // namespace
