#include "engine/core/Paths.h"

#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    const char* name;
    std::optional<std::string> previous;
};

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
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

} // namespace
} // namespace engine
