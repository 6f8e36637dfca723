/*
 * Checks where Paths puts the save directory, the preferences file and the assets, and which
 * source wins when several name a place. Paths is driven through static calls, so an override set
 * in one test would reach the next; the fixture clears both overrides after each test. HOME and
 * XDG_DATA_HOME belong to the whole process too and are changed through a scope guard. Expected
 * paths lie under a temporary directory, except the default asset folders, which come from the
 * executable's place and CITY_ASSETS_DIR.
 */
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name(name)
    {
        // The old value is copied before Apply runs, because setenv and unsetenv may invalidate
        // the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value)
    {
        // An empty string still counts as a value: it sets the variable to nothing, while nullopt
        // removes it. The precedence table tests both.
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    // Held as a pointer, not a copy, so the string must outlive this object; the callers pass
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // An empty path means no override, so the next test starts from the defaults again.
        Paths::SetSaveDirectory({});
        Paths::SetDataDirectory({});
    }

    TempDirectory dir;
};

TEST_F(PathsTest, SaveDirectoryPrecedence)
{
    struct Case {
        const char* name;
        bool dataDirOption;
        std::optional<std::string> xdgDataHome;
        std::string expected;                   // relative to the temporary directory
    };
    const std::string root = dir.Path().string();
    const std::vector<Case> cases = {
        {"--data-dir wins over everything", true, root + "/xdg", "option"},
        {"XDG_DATA_HOME wins over HOME", false, root + "/xdg", "xdg/opencity"},
        {"no XDG_DATA_HOME", false, std::nullopt, "home/.local/share/opencity"},
        {"empty XDG_DATA_HOME", false, "", "home/.local/share/opencity"},
        {"relative XDG_DATA_HOME is ignored", false, "relative/xdg", "home/.local/share/opencity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment home("HOME", root + "/home");
        ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
        // Rows without the option pass an empty path, which drops the override left by the first
        // row and lets the environment decide.
        Paths::SetSaveDirectory(c.dataDirOption ? dir.Path() / "option" : std::filesystem::path());

        const std::filesystem::path expected = dir.Path() / c.expected;
        EXPECT_EQ(Paths::SaveDirectory(), expected);
        EXPECT_TRUE(std::filesystem::is_directory(expected)) << "created on demand";
        EXPECT_EQ(Paths::PreferencesFile(), expected / "preferences.sqlite");
    }
}

TEST_F(PathsTest, DataDirectoryIsSeparateFromTheSaveDirectory)
{
    const std::filesystem::path defaultData = Paths::DataDirectory();
    EXPECT_FALSE(defaultData.empty());

    Paths::SetSaveDirectory(dir.Path() / "saves");
    EXPECT_EQ(Paths::DataDirectory(), defaultData);
    Paths::SetDataDirectory(dir.Path() / "assets");
    EXPECT_EQ(Paths::DataDirectory(), dir.Path() / "assets");
    EXPECT_EQ(Paths::SaveDirectory(), dir.Path() / "saves");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "assets")) << "assets are never created";

    Paths::SetDataDirectory({});
    EXPECT_EQ(Paths::DataDirectory(), defaultData);
}

// A moved or installed game finds the assets beside its executable before the folder it was built from.
TEST_F(PathsTest, TheAssetsAreLookedForBesideTheExecutableFirst)
{
    const std::vector<std::filesystem::path> places = Paths::DataDirectoryCandidates();
    ASSERT_EQ(places.size(), 2u);
    // On Linux this link names the running program, so the expected folder follows the test binary
    // wherever it was built.
    EXPECT_EQ(places[0], std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets");
    EXPECT_EQ(places[1], std::filesystem::path(CITY_ASSETS_DIR));
    // This test program has no assets beside it, so the built-in folder is the one found.
    EXPECT_EQ(Paths::DataDirectory(), std::filesystem::path(CITY_ASSETS_DIR));

    Paths::SetDataDirectory(dir.Path() / "elsewhere");
    EXPECT_EQ(Paths::DataDirectoryCandidates(), std::vector<std::filesystem::path>{dir.Path() / "elsewhere"});
    Paths::SetDataDirectory({});
}

// A save directory that cannot be made is a reason for the caller, once, instead of log lines.
TEST_F(PathsTest, ASaveDirectoryThatCannotBeMadeIsOneReason)
{
    // A regular file stands where a parent folder is needed, so making "saves" below it fails even
    // for root.
    std::ofstream(dir.Path() / "file") << "x";
    Paths::SetSaveDirectory(dir.Path() / "file" / "saves");
    LogCapture log;
    std::string reason;
    EXPECT_TRUE(Paths::PreferencesFile(&reason).empty());
    // With position 0, rfind matches at the start or not at all: a prefix test that leaves the
    // text after the last colon open.
    EXPECT_EQ(reason.rfind("cannot create the save directory " + (dir.Path() / "file" / "saves").string() + ": ", 0), 0u)
        << reason;
    EXPECT_TRUE(log.Entries().empty());
    Paths::SetSaveDirectory({});
}

} // namespace
} // namespace engine
