// Scripted runs: the input script's reader and player, and the frame trace of a whole run of the game.
#include "app/GameApp.h"
#include "app/InputScript.h"
#include "app/Launch.h"
#include "app/ScriptPlayer.h"
#include "src/character/TracedHero.h"

#include "engine/core/Data.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/input/DesktopBindings.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/platform/Cursor.h"
#include "engine/prefs/TempDirectory.h"

#include "support/DevelopmentScenes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::KeyCode;

// The step that scripts are parsed with and the runtime is advanced by. Seconds in a script become
// frames through it: 0.5 s is 30 frames.
constexpr float Frame = 1.0f / 60.0f;

// Input, virtual input and the cursor lock are static state shared by the whole process. Without
// this a key held at the end of one run would still be down at the start of the next.
void ResetInput()
{
    engine::Input::Reset();
    engine::VirtualInput::Reset();
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

TEST(InputScriptTest, EntriesLastFramesOrSecondsAndHoldWhatTheyList)
{
    std::string error;
    const auto script = InputScript::Parse(R"([
        {"frames": 3, "keys": ["W", "LeftShift", "Mouse0"], "mouse": [4, -2]},
        {"seconds": 0.5, "buttons": ["Jump"], "axes": {"Horizontal": -0.5, "Vertical": 1}},
        {"seconds": 0.001}
    ])", "walk.json", Frame, error);
    ASSERT_TRUE(script) << error;
    const auto& entries = script->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].frames, 3);
    EXPECT_EQ(entries[0].keys, (std::vector<KeyCode>{KeyCode::W, KeyCode::LeftShift, KeyCode::Mouse0}));
    EXPECT_EQ(entries[0].mouse.x, 4.0f);
    EXPECT_EQ(entries[0].mouse.y, -2.0f);
    EXPECT_EQ(entries[1].frames, 30);
    EXPECT_EQ(entries[1].buttons, std::vector<std::string>{"Jump"});
    EXPECT_EQ(entries[1].axes.size(), 2u);
    EXPECT_EQ(entries[2].frames, 1); // a span shorter than a frame still plays one
    // 3 + 30 + 1 frames, the last from the entry that was rounded up.
    EXPECT_EQ(script->FrameCount(), 34);
}

// Each mistake names the file, the entry and what is wrong with it.
TEST(InputScriptTest, BadScriptsAreRefusedWithFileEntryAndReason)
{
    // `says` is a part of the expected message, so a case can pin the reason alone or the entry
    // number with it.
    struct Case {
        const char* text;
        const char* says;
    };
    // The first text is broken JSON and is held to the file prefix alone; the others parse as JSON
    // and break a rule of the script format, so their reason is checked too.
    const Case cases[] = {
        {R"([{"frames": 1},)", "input script bad.json: "},
        {R"({"frames": 1})", "must be a JSON array of one entry or more"},
        {R"([])", "must be a JSON array of one entry or more"},
        {R"([{"frames": 1}, 7])", "entry 2: must be an object"},
        {R"([{"keys": ["W"]}])", "entry 1: needs either \"frames\" or \"seconds\""},
        {R"([{"frames": 2, "seconds": 1}])", "entry 1: needs either"},
        {R"([{"frames": 0}])", "entry 1: \"frames\" must be a whole number above 0, not 0"},
        {R"([{"frames": 1.5}])", "\"frames\" must be a whole number above 0"},
        {R"([{"frames": "10"}])", "\"frames\" must be a whole number above 0"},
        {R"([{"seconds": -1}])", "entry 1: \"seconds\" must be a number above 0"},
        {R"([{"frames": 1}, {"frames": 1, "keys": ["W", "Wx"]}])", "entry 2: unknown key \"Wx\""},
        {R"([{"frames": 1, "keys": "W"}])", "\"keys\" must be an array of key names"},
        {R"([{"frames": 1, "buttons": [3]}])", "a button name must be a text, not 3"},
        {R"([{"frames": 1, "axes": {"Horizontal": 1.5}}])", "axis \"Horizontal\" must be a number in -1..1, not 1.5"},
        {R"([{"frames": 1, "axes": ["Horizontal"]}])", "\"axes\" must map axis names to values"},
        {R"([{"frames": 1, "mouse": [1]}])", "\"mouse\" must be [x, y] in pixels per frame"},
        {R"([{"frames": 1, "mous": [1, 2]}])", "entry 1: unknown member \"mous\""},
        {R"([{"frames": 1, "buttons": ["Jmup"]}])", "entry 1: unknown virtual button \"Jmup\""},
        {R"([{"frames": 1, "axes": {"Horizontl": 1}}])", "entry 1: unknown virtual axis \"Horizontl\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, "bad.json", Frame, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // With a start position of 0, rfind can match nowhere but at the beginning, which makes
        // this a "starts with" check.
        EXPECT_EQ(error.rfind("input script bad.json: ", 0), 0u) << error;
    }
    std::string error;
    // A file that cannot be read has no entry to name, so the whole message is known and compared
    // exactly.
    EXPECT_FALSE(InputScript::Load("/nonexistent/walk.json", Frame, error));
    EXPECT_EQ(error, "input script /nonexistent/walk.json: cannot be read");
}

// Whatever the script holds, the refusal is one line of sane length and nothing is dumped whole.
TEST(InputScriptTest, HugeOrDeepScriptsAreRefusedInOneShortLine)
{
    // The long text goes in turn where a key name, a frame count, an axis name, a member name and
    // a bare word are read, since each of these places could quote it back. The first two cases
    // are about depth instead: 70,000 brackets left open, and 100,001 levels that are properly
    // closed.
    const std::string huge(1'000'000, 'W');
    const std::string cases[] = {
        std::string(70'000, '['),
        "[" + std::string(100'000, '[') + std::string(100'000, ']') + "]",
        R"([{"frames": 1, "keys": [")" + huge + R"("]}])",
        R"([{"frames": ")" + huge + R"("}])",
        R"([{"frames": 1, "axes": {")" + huge + R"(": 1}}])",
        R"([{"frames": 1, ")" + huge + R"(": 1}])",
        "[" + huge + "]",
    };
    for (const std::string& text : cases) {
        // Only the beginning of the text labels the case, or a failure would print a million
        // letters.
        SCOPED_TRACE(text.substr(0, 30));
        std::string error;
        EXPECT_FALSE(InputScript::Parse(text, "bad.json", Frame, error));
        EXPECT_EQ(error.rfind("input script bad.json: ", 0), 0u) << error;
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// What the game's code sees of the input in the Update of each frame.
struct Seen {
    // The plain flags hold for as long as the input is held; the ones ending in Down and Up are
    // true just in the frame of the change.
    bool w = false, wDown = false, shift = false;
    bool jump = false, jumpDown = false, jumpUp = false;
    float horizontal = 0.0f;
    float mouseX = 0.0f;
};

// Takes one sample of the static input state each time its phase runs. Registered for a single
// phase, it collects one entry per step, so the index into `frames` is the frame number.
class InputProbe final : public engine::EngineSystem {
public:
    void RunPhase(engine::FramePhase) override
    {
        using engine::Input;
        using engine::VirtualInput;
        frames.push_back({Input::GetKey(KeyCode::W), Input::GetKeyDown(KeyCode::W), Input::GetKey(KeyCode::LeftShift),
                          VirtualInput::GetButton("Jump"), VirtualInput::GetButtonDown("Jump"),
                          VirtualInput::GetButtonUp("Jump"), VirtualInput::GetAxis("Horizontal"), Input::MouseDelta().x});
    }
    std::vector<Seen> frames;
};

// Starts each test from cleared input with default desktop bindings, and clears the input again at
// the end. The destructor's body runs before `runtime`, and the systems handed to it, are
// destroyed.
class ScriptPlayerTest : public ::testing::Test {
protected:
    ScriptPlayerTest()
    {
        ResetInput();
        engine::VirtualInput::SetDesktopBindings(engine::DesktopBindings{});
    }
    ~ScriptPlayerTest() override { ResetInput(); }
    engine::Runtime runtime;
};

TEST_F(ScriptPlayerTest, EachFrameSeesTheEntryItBelongsTo)
{
    std::string error;
    auto script = InputScript::Parse(R"([
        {"frames": 2, "keys": ["W"], "buttons": ["Jump"], "mouse": [5, 0]},
        {"frames": 2, "keys": ["W", "LeftShift"], "axes": {"Horizontal": 0.5}},
        {"frames": 1}
    ])", "run.json", Frame, error);
    ASSERT_TRUE(script) << error;
    // The runtime takes ownership of both systems, and the test keeps references to look into them
    // between steps. The player runs in BeforePhysics and the probe in AfterUpdate, so each sample
    // shows the input the player set for that same frame.
    auto& player = runtime.AddSystem(std::make_unique<ScriptPlayer>(std::move(*script)), {engine::FramePhase::BeforePhysics});
    auto& probe = runtime.AddSystem(std::make_unique<InputProbe>(), {engine::FramePhase::AfterUpdate});
    // The script lasts 2 + 2 + 1 = 5 frames, and the sixth step looks past its end. Finished is
    // asked before each step, so it first answers true at frame 5, when five steps are done.
    for (int frame = 0; frame < 6; ++frame) {
        EXPECT_EQ(player.Finished(), frame >= 5) << frame;
        runtime.Step(Frame);
    }
    const std::vector<Seen>& f = probe.frames;
    ASSERT_EQ(f.size(), 6u);
    // Held keys press once and stay held from one entry into the next.
    EXPECT_TRUE(f[0].w && f[0].wDown);
    EXPECT_TRUE(f[1].w && !f[1].wDown);
    // Frame 2 opens the second entry. W is listed in both entries, so it stays down with no new
    // press, while LeftShift joins it.
    EXPECT_TRUE(f[2].w && !f[2].wDown && f[2].shift);
    // Frame 4 belongs to the third entry, which lists nothing and so lets go of everything.
    EXPECT_FALSE(f[4].w || f[4].shift);
    // The virtual button goes down with its entry and up with the next.
    EXPECT_TRUE(f[0].jump && f[0].jumpDown);
    EXPECT_TRUE(f[1].jump && !f[1].jumpDown);
    EXPECT_TRUE(!f[2].jump && f[2].jumpUp);
    // The mouse moves in every frame of its entry, the axis holds for its entry.
    EXPECT_EQ(f[0].mouseX, 5.0f);
    EXPECT_EQ(f[1].mouseX, 5.0f);
    EXPECT_EQ(f[2].mouseX, 0.0f);
    // Frame 1 is still in the first entry, which names no axis; the value appears with the second
    // entry and is back at 0 in frame 4.
    EXPECT_EQ(f[1].horizontal, 0.0f);
    EXPECT_EQ(f[3].horizontal, 0.5f);
    EXPECT_EQ(f[4].horizontal, 0.0f);
    // Past the end nothing is held.
    EXPECT_FALSE(f[5].w || f[5].jump);
}

// A whole run of the game as the command line starts it, in this process, with its own save directory.
class ScriptedRunTest : public ::testing::Test {
protected:
    // Points the process at the real assets. The data and save directories are static settings, so
    // the destructor empties both and no later test keeps using a path of this one.
    ScriptedRunTest()
    {
        engine::Paths::SetDataDirectory(CITY_ASSETS_DIR);
        ResetInput();
    }
    ~ScriptedRunTest() override
    {
        ResetInput();
        engine::Paths::SetSaveDirectory({});
        engine::Paths::SetDataDirectory({});
    }

    std::string Fifo(const std::string& name) const
    {
        const std::string path = (dir.Path() / name).string();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = (dir.Path() / name).string();
        // The stream is a temporary, destroyed at the end of the statement, so the text is flushed
        // and the file closed before the path is handed on.
        std::ofstream(path) << text;
        return path;
    }

    // `trace` holds one line of JSON per frame and is filled by Run; Launch on its own leaves it
    // empty.
    struct Outcome {
        int code = 0;
        std::string err;
        std::vector<std::string> trace;
    };
    // The camera demo, or `scene`, played under `script` (a script's text), traced.
    Outcome Run(const std::string& script, const std::string& traceName = "trace.jsonl",
                const std::string& scene = "CameraDemo")
    {
        // Runs of one test share the script file, which is written over each time, and the save
        // directory. Comparing two traces needs no separate names, as the lines are kept in the
        // outcome, but named files stay apart on disk.
        const std::string trace = (dir.Path() / traceName).string();
        Outcome outcome = Launch({"--input-script", Write("script.json", script), "--trace", trace}, scene);
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line);)
            outcome.trace.push_back(line);
        return outcome;
    }
    // Starts the game through the same entry as the command line. The common options go in front
    // of the given ones, so a test's last argument is also the last of the whole line, which the
    // case of an option without its value depends on.
    Outcome Launch(std::vector<std::string> arguments, const std::string& scene = "CameraDemo")
    {
        arguments.insert(arguments.begin(), {"--headless", "--scene", scene, "--data-dir", (dir.Path() / "save").string()});
        std::ostringstream out, err;
        // The qualified name is needed: inside the class, plain Launch finds this member. The app
        // is a temporary of the callback and is destroyed before the call returns, so Run reads
        // the trace after the app is gone.
        const int code = app::Launch("city", arguments, out, err,
                                     [](const Options& options, std::ostream& e) { return GameApp(options, e).Run(); });
        // Clears what the script still held at its end, since a test may start a second run right
        // after this one.
        ResetInput();
        return {code, err.str(), {}};
    }

    TempDirectory dir;
};

// Returns x, y and z of the camera from one trace line. The line must be valid JSON, as the parsed
// document is used without a check.
std::vector<float> CameraPosition(const std::string& line)
{
    auto document = engine::DataDocument::Parse(line);
    const engine::DataNode at = document->Root()["cameraPosition"];
    return {at[std::size_t{0}].AsFloat(), at[std::size_t{1}].AsFloat(), at[std::size_t{2}].AsFloat()};
}

// After the camera's start hold, a click locks the cursor and the mouse orbits the camera: the trace follows
// the idle run's camera up to the motion and leaves it from then on.
TEST_F(ScriptedRunTest, TheMouseOfTheScriptOrbitsTheDemoCameraInTheTrace)
{
    SKIP_WITHOUT_DEVELOPMENT_SCENES();
    // These repeat the numbers in the script below and must change with it: 62 + (1 + 1) + 10 = 74
    // frames, which is also the length of the idle script.
    constexpr int Hold = 62, Click = 2, Motion = 10;
    const Outcome moved = Run(R"([{"frames": 62}, {"frames": 1, "keys": ["Mouse0"]}, {"frames": 1},
                                  {"frames": 10, "mouse": [30, 0]}])", "moved.jsonl");
    const Outcome idle = Run(R"([{"frames": 74}])", "idle.jsonl");
    ASSERT_EQ(moved.code, 0) << moved.err;
    ASSERT_EQ(idle.code, 0) << idle.err;
    ASSERT_EQ(moved.trace.size(), std::size_t{Hold + Click + Motion}); // the run ends with its script
    ASSERT_EQ(idle.trace.size(), moved.trace.size());
    // Frames 0 to 63 must match to the letter, the click included: a press by itself may not move
    // the camera or alter any other traced field.
    for (int frame = 0; frame < Hold + Click; ++frame)
        EXPECT_EQ(moved.trace[frame], idle.trace[frame]) << frame;
    const std::vector<float> from = CameraPosition(moved.trace.back()), still = CameraPosition(idle.trace.back());
    // The script moves the mouse sideways only, so the distance is taken from x and z and the
    // height is left out.
    EXPECT_GT(std::abs(from[0] - still[0]) + std::abs(from[2] - still[2]), 1.0f) << moved.trace.back();

    auto first = engine::DataDocument::Parse(moved.trace.front());
    ASSERT_TRUE(first);
    const engine::DataNode line = first->Root();
    // The fallback of -1 keeps a missing or unreadable member from passing as frame 0.
    EXPECT_EQ(line["frame"].AsInt(-1), 0);
    // The first line already carries the time of one step, not 0: a line describes the state after
    // its frame has begun to count.
    EXPECT_FLOAT_EQ(line["time"].AsFloat(), Frame);
    EXPECT_EQ(line["cameraMode"].AsString(), "ThirdPerson");
    for (const char* field : {"position", "velocity", "moveState", "health", "stamina", "animatorStates"}) {
        // The member has to be there and be null: a reader of the trace finds the same members on
        // each line, hero or not.
        EXPECT_TRUE(line.Has(field)) << field;
        EXPECT_TRUE(line[field].IsNull()) << field; // no hero in the demo
    }
}

// The city under a script that walks up to the target box, punches it and shoots it with the pistol: every
// random source is seeded for a scripted run, so the blows, their camera shakes and the shots repeat.
TEST_F(ScriptedRunTest, TheSameCityScriptGivesTheSameTraceTwice)
{
    // Half a second of W is 30 frames, so the script lasts 30 + 30 + 40 + 20 + 2 + 30 + 60 + 20 =
    // 232 frames, the size expected below.
    const char* script = R"([{"frames": 30}, {"seconds": 0.5, "keys": ["W"]}, {"frames": 40, "keys": ["Mouse0"]},
                             {"frames": 20}, {"frames": 2, "keys": ["Alpha3"]}, {"frames": 30},
                             {"frames": 60, "keys": ["Mouse0"]}, {"frames": 20}])";
    const Outcome first = Run(script, "first.jsonl", "Game");
    const Outcome second = Run(script, "second.jsonl", "Game");
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(first.trace.size(), 232u);
    ASSERT_EQ(second.trace.size(), first.trace.size());
    // ASSERT stops at the first frame that differs. That is the one worth reading, as a difference
    // in the state tends to carry into the frames after it.
    for (std::size_t frame = 0; frame < first.trace.size(); ++frame)
        ASSERT_EQ(first.trace[frame], second.trace[frame]) << "frame " << frame;
}

// Gives each traced field a fixed value of its own, so a field written under the wrong name shows
// up in the line.
class StandInHero final : public Game::Character::TracedHero {
public:
    engine::Vector3 TracePosition() const override { return {1.5f, 0, -2}; }
    engine::Vector3 TraceVelocity() const override { return {0, -9.8f, 0}; }
    std::string_view TraceMoveState() const override { return "Sprint"; }
    float TraceHealth() const override { return 75; }
    float TraceStamina() const override { return 12.25f; }
    void TraceAnimatorStates(std::vector<std::string>& names) const override { names.insert(names.end(), {"Move", "Aim"}); }
};

TEST_F(ScriptedRunTest, TheTraceTakesTheHerosFieldsFromTheCurrentHero)
{
    SKIP_WITHOUT_DEVELOPMENT_SCENES();
    StandInHero hero;
    // The trace reaches the hero through this static pointer, which refers to a local object. It
    // is withdrawn before the assertions, because a failed ASSERT leaves the test at once and the
    // pointer would outlive the hero.
    Game::Character::TracedHero::SetCurrent(&hero);
    const Outcome outcome = Run(R"([{"frames": 1}])");
    Game::Character::TracedHero::Withdraw(&hero);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    ASSERT_EQ(outcome.trace.size(), 1u);
    const std::string& line = outcome.trace[0];
    // One unbroken piece of text pins the names, their order and the way numbers are written: the
    // float -9.8f has to appear as -9.8, not with the digits of its nearest double.
    EXPECT_NE(line.find(R"("position":[1.5,0,-2],"velocity":[0,-9.8,0],"moveState":"Sprint","health":75,)"
                        R"("stamina":12.25,"animatorStates":["Move","Aim"],"cameraMode":"ThirdPerson")"),
              std::string::npos)
        << line;
}

// A refused script or trace file stops the run before it starts: one line, exit code 2.
TEST_F(ScriptedRunTest, ABadScriptOrTraceFileIsOneLineAndExitCodeTwo)
{
    const std::string bad = Write("bad.json", R"([{"frames": 1}, {"frames": 1, "keys": ["Q1"]}])");
    // `arguments` come after the common options of Launch; `says` is a part of the one line
    // expected on the error stream.
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    const std::vector<Case> cases = {
        {{"--input-script", bad}, "city: input script " + bad + ": entry 2: unknown key \"Q1\"\n"},
        {{"--input-script", (dir.Path() / "missing.json").string()}, "cannot be read\n"},
        {{"--input-script"}, "option --input-script needs a value"},
        {{"--trace", (dir.Path() / "no/such/dir/trace.jsonl").string()}, "cannot be written: No such file"},
        // A pipe would block the start for ever, a device swallow the trace.
        {{"--input-script", Fifo("script.fifo")}, "script.fifo: it is not a regular file\n"},
        {{"--trace", Fifo("trace.fifo")}, "trace.fifo cannot be written: it is not a regular file\n"},
        {{"--trace", "/dev/full"}, "the trace file /dev/full cannot be written: it is not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Outcome outcome = Launch(c.arguments);
        EXPECT_EQ(outcome.code, 2);
        // Counting line ends proves that nothing else is printed, neither a second message nor a
        // usage text.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    }
}

} // namespace
} // namespace app
