/*
 * Tests named axes and buttons that combine on-screen controls, simulated values and desktop
 * devices. A control registers under a name, bindings parsed from JSON tie the same name to keys,
 * mouse or controller, and a read merges the two: axes are added up, and a button is held if
 * either side holds it. The registry and the device state beneath it are both static, so the
 * fixture resets them around a test. Later tests cover how bindings are loaded, which bad entries
 * are dropped with a log line, and when the built-in bindings step in.
 */
#include "support/EngineTest.h"

#include "engine/core/Data.h"
#include "engine/input/DesktopBindings.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualAxis.h"
#include "engine/input/VirtualInput.h"

#include "engine/core/Paths.h"
#include "engine/prefs/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace engine {
namespace {

// Small enough to work out results by hand. Horizontal has a key source and a controller source,
// Vertical is inverted by its scale of -1, and the mouse axes are unbounded, so their sums may go
// past 1.
constexpr const char* TestBindings = R"({
  "axes": {
    "Horizontal": {"sources": [{"positive": "D", "negative": "A"},
                               {"controller": "LeftX", "deadZone": 0.2}]},
    "Vertical": {"sources": [{"controller": "LeftY", "deadZone": 0.2, "scale": -1}]},
    "Mouse X": {"bounded": false, "sources": [{"mouse": "X", "scale": 0.1}]},
    "Mouse ScrollWheel": {"bounded": false, "sources": [{"mouse": "ScrollWheel", "scale": 0.1}]}
  },
  "buttons": {"Jump": ["Space", "JoystickButton0"], "Fire": ["Mouse0"]}
})";

// The origin is the name that log messages about bad entries start with, which lets a test check
// for it.
DesktopBindings Parse(const char* text, const std::string& origin = "test")
{
    auto document = DataDocument::Parse(text);
    return DesktopBindings::FromData(document->Root(), origin);
}

class VirtualInputTest : public EngineTest {
protected:
    VirtualInputTest()
    {
        Input::Reset();
        VirtualInput::Reset();
        // Must follow the reset, which drops the bindings in use. Setting them here also keeps the
        // tests independent of any bindings file.
        VirtualInput::SetDesktopBindings(Parse(TestBindings));
    }
    ~VirtualInputTest() override
    {
        VirtualInput::Reset();
        Input::Reset();
    }
};

TEST_F(VirtualInputTest, AxisIsSeenWhileRegisteredAndUnknownAxesReadZero)
{
    EXPECT_EQ(VirtualInput::GetAxis("Lean"), 0.0f);
    {
        // The scope matters: the axis unregisters in its destructor, so the checks after the brace
        // see the name gone.
        VirtualAxis lean("Lean");
        lean.Update(-0.4f);
        EXPECT_TRUE(VirtualInput::AxisExists("Lean"));
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Lean"), -0.4f);
    }
    EXPECT_FALSE(VirtualInput::AxisExists("Lean"));
    EXPECT_EQ(VirtualInput::GetAxis("Lean"), 0.0f);
}

TEST_F(VirtualInputTest, SecondAxisOfANameIsRefusedAndTheFirstStays)
{
    VirtualAxis first("Lean");
    first.Update(0.25f);
    // Held by pointer so that it can be destroyed before the first one, at a point the test
    // chooses.
    auto second = std::make_unique<VirtualAxis>("Lean");
    {
        LogCapture log;
        VirtualAxis third("Lean");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "There is already a virtual axis named Lean registered."));
    }
    // A refused axis still accepts updates, but they never reach the shared value, which stays at
    // 0.25.
    second->Update(0.9f);
    EXPECT_FALSE(second->Registered());
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Lean"), 0.25f);
    second.reset(); // removing the refused one leaves the first in place
    EXPECT_TRUE(first.Registered());
    first.Remove();
    // A second removal must do nothing, since the destructor may also run after an explicit
    // Remove.
    first.Remove();
    EXPECT_FALSE(VirtualInput::AxisExists("Lean"));
}

TEST_F(VirtualInputTest, ReadingAnUnknownButtonRegistersItUnpressed)
{
    // Has to come before the read, because GetButton registers an unknown name as a side effect.
    EXPECT_FALSE(VirtualInput::ButtonExists("Fire2"));
    EXPECT_FALSE(VirtualInput::GetButton("Fire2"));
    EXPECT_TRUE(VirtualInput::ButtonExists("Fire2"));
    LogCapture log;
    EXPECT_FALSE(VirtualInput::RegisterButton("Fire2"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is already a virtual button named Fire2 registered."));
    VirtualInput::UnregisterButton("Fire2");
    EXPECT_FALSE(VirtualInput::ButtonExists("Fire2"));
    EXPECT_TRUE(VirtualInput::RegisterButton("Fire2"));
}

TEST_F(VirtualInputTest, DownAndUpHoldOnlyInTheFrameOfTheChange)
{
    // The name was never registered; pressing it is enough to make it usable.
    VirtualInput::SetButtonDown("SuperKick");
    EXPECT_TRUE(VirtualInput::GetButton("SuperKick"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("SuperKick"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("SuperKick"));
    Frames(1);
    EXPECT_TRUE(VirtualInput::GetButton("SuperKick"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("SuperKick"));
    VirtualInput::SetButtonUp("SuperKick");
    EXPECT_FALSE(VirtualInput::GetButton("SuperKick"));
    EXPECT_TRUE(VirtualInput::GetButtonUp("SuperKick"));
    Frames(1);
    EXPECT_FALSE(VirtualInput::GetButtonUp("SuperKick"));
}

TEST_F(VirtualInputTest, AxisAddsTheDesktopValueToTheRegisteredOne)
{
    struct Case {
        const char* what;
        float stick;      // on-screen value
        KeyCode key;      // held desktop key
        float controller; // raw LeftX
        float expected;
    };
    // Horizontal sums its parts and then clamps to -1..1: stick 0.5 with D is 1.5, clamped to 1,
    // and with A it is 0.5 - 1 = -0.5. A controller value of 0.15 lies inside the dead zone of 0.2
    // and gives 0. Beyond it the rest is stretched to the full range: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5, so 0.25 on the stick makes 0.75.
    const Case cases[] = {
        {"stick alone", 0.3f, KeyCode::None, 0.0f, 0.3f},
        {"key alone", 0.0f, KeyCode::D, 0.0f, 1.0f},
        {"both, clamped", 0.5f, KeyCode::D, 0.0f, 1.0f},
        {"opposite directions", 0.5f, KeyCode::A, 0.0f, -0.5f},
        {"controller inside dead zone", 0.0f, KeyCode::None, 0.15f, 0.0f},
        {"controller rescaled past dead zone", 0.0f, KeyCode::None, -0.6f, -0.5f},
        {"controller and stick", 0.25f, KeyCode::None, 0.6f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lets go of the previous case's key and controller value. The stick needs no such step:
        // it unregisters at the end of each round, which frees the name for the next one.
        Input::Reset();
        VirtualAxis stick("Horizontal");
        stick.Update(c.stick);
        if (c.key != KeyCode::None)
            Input::SimulateKey(c.key, true);
        Input::SimulateControllerAxis(ControllerAxis::LeftX, c.controller);
        EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), c.expected, 1e-5f);
    }
}

// A simulated device value adds like the desktop, leaves the on-screen control registered, and 0 takes it away.
TEST_F(VirtualInputTest, SimulatedAxisAddsToTheControlAndTheDesktop)
{
    VirtualAxis stick("Horizontal");
    stick.Update(0.25f);
    VirtualInput::SimulateAxis("Horizontal", 0.5f);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.75f, 1e-5f);
    // The simulated value is kept apart from the control, so looking up the name still finds the
    // stick itself.
    EXPECT_EQ(VirtualInput::RegisteredAxis("Horizontal"), &stick);
    Input::SimulateKey(KeyCode::D, true);
    // The sum is 0.25 + 0.5 + 1 = 1.75 before it is clamped.
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1.0f, 1e-5f); // bounded by the desktop binding
    Input::SimulateKey(KeyCode::D, false);
    VirtualInput::SimulateAxis("Horizontal", 0.0f);
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 0.25f, 1e-5f);
    VirtualInput::SimulateAxis("Unbound", -0.5f); // no control, no binding
    EXPECT_NEAR(VirtualInput::GetAxis("Unbound"), -0.5f, 1e-5f);
}

TEST_F(VirtualInputTest, InvertedControllerAxisAndUnboundedMouseAxes)
{
    Input::SimulateControllerAxis(ControllerAxis::LeftY, -1.0f); // stick pushed up
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);

    VirtualAxis look("Mouse X");
    look.Update(2.0f);
    Input::SimulateMouseDelta({30.0f, 0.0f});
    Input::SimulateScroll({0.0f, 2.0f});
    // The on-screen 2 plus 30 * 0.1 from the mouse is 5, left unclamped because the axis is
    // unbounded.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse ScrollWheel"), 0.2f);
    Frames(1);
    // The mouse part lasts for one frame only, while the on-screen value stays until the control
    // updates it.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(VirtualInputTest, ButtonIsHeldWhenEitherSourceIs)
{
    Input::SimulateKey(KeyCode::Space, true);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    Frames(1);
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    VirtualInput::SetButtonDown("Jump");
    // The two sources now disagree: the on-screen button is pressed while the key goes up in the
    // same frame.
    Input::SimulateKey(KeyCode::Space, false);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));  // the on-screen button still holds it
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump")); // while the key was released this frame
    Frames(1);
    VirtualInput::SetButtonUp("Jump");
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));

    Input::SimulateMouseButton(0, true);
    EXPECT_TRUE(VirtualInput::GetButton("Fire"));
}

TEST_F(VirtualInputTest, FocusLossDropsTheKeysButNotTheOnScreenValue)
{
    VirtualAxis stick("Horizontal");
    stick.Update(-0.5f);
    Input::SimulateKey(KeyCode::D, true);
    Input::SimulateKey(KeyCode::Space, true);
    // D adds 1 to the -0.5 of the stick. When focus is lost, only that 1 disappears.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.5f);
    Input::SimulateFocus(false);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.5f);
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
}

TEST_F(VirtualInputTest, BadBindingsAreLeftOutWithALogLine)
{
    LogCapture log;
    DesktopBindings bindings = Parse(R"({
      "axes": {"Lean": {"sources": [{"positive": "Banana"}, {"controller": "Tail"}, {"mouse": "Z"}, {},
                                    {"positive": "E", "negative": "Q"}]}},
      "buttons": {"Jump": ["Space", "Trampoline"]}})", "Bindings.json");
    // Four bad sources, the empty one among them, and one bad key make five lines. Only the E and
    // Q source of the axis remains, and Jump keeps Space.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings.json: axis \"Lean\" source 0 left out: unknown key \"Banana\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings.json: button \"Jump\" key \"Trampoline\" left out: unknown key"));
    ASSERT_NE(bindings.FindAxis("Lean"), nullptr);
    EXPECT_EQ(bindings.FindAxis("Lean")->sources.size(), 1u);
    Input::SimulateKey(KeyCode::Space, true);
    EXPECT_TRUE(bindings.ButtonHeld("Jump"));

    std::string error;
    // A missing file is reported through the return value and the error text, so the caller
    // decides what to do about it.
    EXPECT_FALSE(DesktopBindings::Load("/nonexistent/DesktopBindings.json", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(VirtualInputTest, GameBindingsLoadCleanlyAndFeedTheMovementNames)
{
    // Drops the test bindings, so the next use loads the ones in the data directory set below.
    VirtualInput::Reset();
    Paths::SetDataDirectory(CITY_ASSETS_DIR);
    // Created before the first read, because bindings load on first use after a reset; a complaint
    // about the game's own file would end up here.
    LogCapture log;
    VirtualAxis stick("Vertical");
    stick.Update(0.5f);
    Input::SimulateKey(KeyCode::W, true);
    Input::SimulateKey(KeyCode::LeftArrow, true);
    // Stick 0.5 plus W is 1.5, bounded to 1. Horizontal has no control here and gets its -1 from
    // the arrow key alone.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -1.0f);
    EXPECT_TRUE(log.Entries().empty());
}

// Bindings that cannot be read would leave the game without input: the built-in ones take over, in one line.
TEST_F(VirtualInputTest, DamagedBindingsFallBackToTheBuiltInOnesInOneLine)
{
    // Ranges from text that is not JSON to valid JSON whose parts have the wrong shape or are
    // missing. All of them must end in the same fallback.
    const std::string cases[] = {"", "[]", "null", "{\"axes\": 5}", "{}", "{\"buttons\": [\"Jump\"]}", "\x89PNG\x01\x02"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        TempDirectory dir;
        std::filesystem::create_directories(dir.Path() / "Settings");
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it. Binary mode keeps the bytes unchanged.
        std::ofstream(dir.Path() / "Settings/DesktopBindings.json", std::ios::binary) << text;
        Paths::SetDataDirectory(dir.Path());
        // Makes the next read load again, this time from this round's directory; otherwise the
        // bindings of the round before would still be in use.
        VirtualInput::Reset();
        Input::Reset();
        LogCapture log;
        Input::SimulateKey(KeyCode::W, true);
        EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.0f);
        // W moving the axis shows that the built-in bindings work, and exactly one entry shows
        // that the damage is not reported once per missing part.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].message;
        EXPECT_NE(line.find("Settings/DesktopBindings.json"), std::string::npos) << line;
        EXPECT_NE(line.find("the built-in bindings are used"), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    // The data directory is shared by the whole process, so it must not keep pointing at the last
    // temporary one.
    Paths::SetDataDirectory({});
}

// Entries of the wrong kind are left out one by one, the rest of the file still binds.
TEST_F(VirtualInputTest, BindingEntriesOfTheWrongKindAreLeftOutInOneLineEach)
{
    LogCapture log;
    const DesktopBindings bindings = Parse(R"({"axes": {"Lean": 5, "Vertical": {"sources": []}},
                                             "buttons": {"Jump": "Space", "Fire": [7]}})", "Bindings.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings.json: axis \"Lean\" left out: it is 5, not an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings.json: button \"Jump\" left out: it is \"Space\", not a list of keys"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings.json: button \"Fire\" key 7 left out: unknown key"));
    // A value of the wrong kind leaves no axis at all, whereas an object with an empty source list
    // is still a valid axis.
    EXPECT_EQ(bindings.FindAxis("Lean"), nullptr);
    EXPECT_NE(bindings.FindAxis("Vertical"), nullptr);
    // Fire is a proper list, so the button stays even though its only key was dropped. Jump is a
    // plain string rather than a list, so the whole button goes.
    EXPECT_TRUE(bindings.HasButton("Fire"));
    EXPECT_FALSE(bindings.HasButton("Jump"));
}

} // namespace
} // namespace engine
