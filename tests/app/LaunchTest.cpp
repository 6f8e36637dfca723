/*
 * Runs the launcher inside the test process with argument lists and string streams, and checks the
 * exit code and the text it leaves. Launch reads the arguments into Options and hands them to a
 * run function: start-up failures use the real GameApp, the other cases a lambda that throws,
 * notes that it ran or copies the Options. The data and save directories are shared by the whole
 * process, so a test that changes one resets it before its first check.
 */
#include "app/GameApp.h"
#include "app/Launch.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

Outcome LaunchWith(const std::vector<std::string>& arguments, const GameRun& run)
{
    std::ostringstream out, err;
    // The name given here starts the expected messages, as in "city: unexpected failure: disk on
    // fire".
    const int code = Launch("city", arguments, out, err, run);
    return {code, out.str(), err.str()};
}

// The real game, as main runs it; every case here stops before a window would open.
Outcome LaunchGame(const std::vector<std::string>& arguments)
{
    return LaunchWith(arguments, [](const Options& options, std::ostream& err) { return GameApp(options, err).Run(); });
}

// True only when the first line break is also the last character: "a\n" passes, "a" and "a\nb\n"
// do not. Empty text is ruled out first, because size() - 1 would wrap round to npos, the very
// value find returns there.
bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

// No option crashes the game: each mistake is one line and exit code 2.
TEST(LaunchTest, EveryBadOptionOrSceneIsOneLineAndExitCodeTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // 4294967296 is one more than 32 unsigned bits hold. A line break inside an argument must come
    // back escaped, or the message would take two lines. The arguments of 200'000 characters check
    // that the message quotes only their beginning.
    const std::vector<Case> cases = {
        {{"--frames", "zero"}, "option --frames needs a whole number"},
        {{"--seed", "-1"}, "option --seed needs a whole number from 0"},
        {{"--seed", "4294967296"}, "option --seed needs a whole number from 0"},
        {{"--seed=7x"}, "option --seed needs a whole number from 0"},
        {{"--seed", "\n"}, "from 0 to 4294967295, not \"\\n\""},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--scene"}, "option --scene needs a value"},
        {{"--scene", "../Prefabs/DemoBox"}, "not a path"},
        {{"--scene", "..\\Prefabs\\DemoBox"}, "not a path"},
        {{"--scene=/etc/passwd"}, "not a path"},
        {{"--scene", ".."}, "not a path"},
        {{"--scene", std::string(300, 'x')}, "there is no scene"},
        {{"--scene", "Missing"}, "there is no scene \"Missing\""},
        {{"--scene", "Ga\nme"}, "there is no scene \"Ga\\nme\""},
        {{"--scene", std::string(200'000, 'n')}, "there is no scene \"nnnn"},
        {{"--frames", std::string(200'000, '9')}, "needs a whole number above 0, not \"999"},
        {{std::string(200'000, '-')}, "unknown option \"---"},
    };
    for (const Case& c : cases) {
        // Cut to 40 characters, so that a failing case does not print a huge argument as its
        // label.
        SCOPED_TRACE(c.arguments.back().substr(0, 40));
        const Outcome outcome = LaunchGame(c.arguments);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_TRUE(OneLine(outcome.err)) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        EXPECT_LT(outcome.err.size(), 400u) << "input is shown cut";
        EXPECT_EQ(outcome.out, "");
    }
}

// Without its data the game says where it looked, in one line.
TEST(LaunchTest, DataThatIsNotFoundNamesThePlacesTried)
{
    TempDirectory dir;
    // Nothing creates "moved", so the lookup finds no data there; the exit code is then 1, while a
    // bad option gives 2.
    engine::Paths::SetDataDirectory(dir.Path() / "moved");
    const Outcome outcome = LaunchGame({"--headless", "--scene", "First"});
    engine::Paths::SetDataDirectory({});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "city: the game's data is not found (looked in " + (dir.Path() / "moved").string() + ")\n");
}

// Saved data that cannot be made is one line with the first reason, not the failures that follow from it.
TEST(LaunchTest, SavedDataThatCannotBeMadeIsOneLineWithTheFirstReason)
{
    TempDirectory dir;
    // A plain file stands where a parent folder is needed, so "file/saves" cannot be created
    // whatever rights the user has. The temporary stream closes at the end of this statement,
    // before the launch.
    std::ofstream(dir.Path() / "file") << "not a folder";
    engine::LogCapture log;
    const Outcome outcome =
        LaunchGame({"--headless", "--scene", "First", "--data-dir", (dir.Path() / "file" / "saves").string()});
    engine::Paths::SetSaveDirectory({});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(OneLine(outcome.err)) << outcome.err;
    EXPECT_NE(outcome.err.find("city: the saved data cannot be opened: cannot create the save directory "),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("Not a directory"), std::string::npos) << outcome.err;
    // The reason belongs on the error stream alone; a logged error would be a second report of the
    // same failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(LaunchTest, AnythingUnexpectedIsOneLineAndExitCodeOne)
{
    const Outcome thrown = LaunchWith({}, [](const Options&, std::ostream&) -> int { throw std::runtime_error("disk on fire"); });
    EXPECT_EQ(thrown.code, 1);
    EXPECT_EQ(thrown.err, "city: unexpected failure: disk on fire\n");

    // An int is no std::exception and has no text to quote, so only the exit code and the single
    // line are checked.
    const Outcome odd = LaunchWith({}, [](const Options&, std::ostream&) -> int { throw 42; });
    EXPECT_EQ(odd.code, 1);
    EXPECT_TRUE(OneLine(odd.err)) << odd.err;
}

TEST(LaunchTest, HelpListsTheScenesThatCanBeStarted)
{
    bool ran = false;
    // The lambda returns 0 as well, so the exit code alone could not tell whether the game was
    // run; the flag does.
    const Outcome outcome = LaunchWith({"--help"}, [&](const Options&, std::ostream&) { return ran = true, 0; });
    EXPECT_EQ(outcome.code, 0);
    EXPECT_FALSE(ran);
    EXPECT_EQ(outcome.err, "");
    EXPECT_NE(outcome.out.find("--scene NAME"), std::string::npos);
    // Scene names are looked for from this heading on, so the same word among the options above it
    // does not count.
    const std::size_t list = outcome.out.find("\nScenes:\n");
    ASSERT_NE(list, std::string::npos) << outcome.out;
    for (const char* scene : {"  Game\n", "  Menu\n"})
        EXPECT_NE(outcome.out.find(scene, list), std::string::npos) << outcome.out;
    // The demo scenes are named only where they can be started.
    for (const char* scene : {"  CameraDemo\n", "  First\n"})
        EXPECT_EQ(outcome.out.find(scene, list) != std::string::npos, CITY_DEVELOPMENT_TOOLS) << outcome.out;
}

TEST(LaunchTest, GoodOptionsReachTheGame)
{
    Options seen;
    // One option is joined to its value with an equals sign and another takes it as the next
    // argument, so both spellings are covered.
    const Outcome outcome = LaunchWith({"--headless", "--frames=3", "--scene", "CameraDemo"}, [&](const Options& o, std::ostream&) {
        seen = o;
        return 0;
    });
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(seen.headless);
    EXPECT_EQ(seen.frames, 3);
    EXPECT_EQ(seen.scene, "CameraDemo");
    EXPECT_EQ(seen.Seed(), std::nullopt) << "an unscripted run without --seed is not seeded";
}

// A scripted run is seeded, with 1 unless --seed names another seed; --seed seeds any run.
TEST(LaunchTest, TheSeedIsTheOptionsOrFixedUnderAScript)
{
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::uint32_t> seed;
    };
    // Both ends of the range must arrive unchanged. A seed of 0 is still a seed: the optional
    // holds 0, which differs from nullopt.
    const std::vector<Case> cases = {
        {{"--input-script", "walk.json"}, 1u},
        {{"--input-script", "walk.json", "--seed", "4294967295"}, 4294967295u},
        {{"--seed=0"}, 0u},
    };
    for (const Case& c : cases) {
        Options seen;
        const Outcome outcome = LaunchWith(c.arguments, [&](const Options& o, std::ostream&) {
            seen = o;
            return 0;
        });
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(seen.Seed(), c.seed) << c.arguments.back();
    }
}

} // namespace
} // namespace app
