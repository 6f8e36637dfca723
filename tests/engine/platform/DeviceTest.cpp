/*
 * Checks what the platform layer reads from its surroundings and what it starts: the language from
 * locale variables, the system level from a settings file or an override, and other programs
 * through an opener or directly. The environment, data directory, background hook and launcher
 * outlive a single call, so the tests that change them put their own in place first and restore or
 * clear them at the end. Failures are checked through return values, an error string or captured
 * log entries.
 */
#include "engine/platform/Device.h"
#include "engine/platform/Process.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets the locale variables for one test and puts the previous ones back after.
class LocaleVariables {
public:
    LocaleVariables()
    {
        // The value is copied into a string because the pointer from getenv may not survive a
        // later setenv. An unset variable leaves its slot without a value, which differs from one
        // holding an empty string.
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (const char* value = std::getenv(Names[i]))
                saved[i] = value;
        }
    }
    ~LocaleVariables()
    {
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (saved[i])
                setenv(Names[i], saved[i]->c_str(), 1);
            else
                unsetenv(Names[i]);
        }
    }
    // A null pointer removes the variable, while "" sets it to an empty string, so a case can test
    // both states. All three are written on each call, so nothing carries over from the previous
    // case.
    void Set(const char* all, const char* messages, const char* lang)
    {
        const char* values[] = {all, messages, lang};
        for (std::size_t i = 0; i < Names.size(); ++i) {
            if (values[i])
                setenv(Names[i], values[i], 1);
            else
                unsetenv(Names[i]);
        }
    }

private:
    // The position in this array ties a name to its slot in saved and to its value in Set, so the
    // order must stay the same in all three.
    static constexpr std::array<const char*, 3> Names{"LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<std::optional<std::string>, 3> saved;
};

TEST(DeviceTest, LanguageIsTheCodeOfTheFirstLocaleVariableSet)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    // The language ends at the first '_', '.' or '@': "sr@latin" gives "sr". LC_ALL wins over
    // LC_MESSAGES, which wins over LANG. C, POSIX, no variable at all and a code starting with a
    // digit all give "en".
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, "fr_CA", "de_DE.UTF-8", "fr"},
        {"pt_BR.UTF-8", "fr_CA", "de_DE", "pt"},
        {"", nullptr, "ES", "es"},        // an empty variable counts as unset
        {nullptr, nullptr, "sr@latin", "sr"},
        {nullptr, nullptr, "fil_PH", "fil"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "1x_YZ", "en"},
    };
    LocaleVariables variables;
    for (const Case& c : cases) {
        variables.Set(c.all, c.messages, c.lang);
        EXPECT_EQ(Device::Language(), c.language) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(DeviceTest, OperatingSystemLevelIsASettingOfTheDataDirectory)
{
    TempDirectory data;
    Paths::SetDataDirectory(data.Path());
    EXPECT_EQ(Device::OperatingSystemLevel(), Device::DefaultOperatingSystemLevel);

    std::filesystem::create_directories(data.Path() / "Settings");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // level is read again. The default was already returned once, so this also shows that the
    // first answer is not kept.
    std::ofstream(data.Path() / "Settings/Device.json") << R"({"operatingSystemLevel": 25})";
    EXPECT_EQ(Device::OperatingSystemLevel(), 25);

    // The set level goes before the file's: 30 hides 25, and nullopt uncovers 25 again rather than
    // the default.
    Device::SetOperatingSystemLevel(30);
    EXPECT_EQ(Device::OperatingSystemLevel(), 30);
    Device::SetOperatingSystemLevel(std::nullopt);
    EXPECT_EQ(Device::OperatingSystemLevel(), 25);
    Paths::SetDataDirectory({});
}

TEST(DeviceTest, ADamagedDeviceFileIsOneLineAndTheDefaultLevel)
{
    TempDirectory data;
    Paths::SetDataDirectory(data.Path());
    std::filesystem::create_directories(data.Path() / "Settings");
    // In turn: no JSON at all, no object, a string, a fraction, a number beyond integer range, a
    // missing key and stray bytes.
    for (const char* text : {"", "[]", R"({"operatingSystemLevel": "25"})", R"({"operatingSystemLevel": 25.5})",
                             R"({"operatingSystemLevel": 1e308})", R"({"level": 25})", "\x01\x02garbage"}) {
        SCOPED_TRACE(text);
        std::ofstream(data.Path() / "Settings/Device.json", std::ios::binary) << text;
        // A new capture for each text keeps the count to that text's own entry.
        LogCapture log;
        EXPECT_EQ(Device::OperatingSystemLevel(), Device::DefaultOperatingSystemLevel);
        // This must be an ASSERT, since the next lines index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("Settings/Device.json"), std::string::npos) << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find("the default"), std::string::npos) << log.Entries()[0].message;
    }
    Paths::SetDataDirectory({});
}

TEST(DeviceTest, MoveTaskToBackAsksTheWindowThroughItsHook)
{
    int asked = 0;
    Device::MoveTaskToBack(); // no window: nothing to do
    Device::SetBackgroundHook([&] { ++asked; });
    Device::MoveTaskToBack();
    // The hook refers to the local counter, so it has to go before the test ends. The calls before
    // and after it leave the count at 1.
    Device::SetBackgroundHook({});
    Device::MoveTaskToBack();
    EXPECT_EQ(asked, 1);
}

// Only web addresses reach the opener, as its single argument.
TEST(DeviceTest, OpenURLStartsTheOpenerWithTheAddressAloneForWebAddressesOnly)
{
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme matches in either case and needs something after it. Spaces and line breaks are
    // refused, but '&' and ';' pass through unchanged.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/a?b=c&d=e;f", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {" https://example.org", false},
    };
    // One inner list per start, so a single comparison checks both the number of starts and the
    // exact arguments.
    std::vector<std::vector<std::string>> started;
    // Takes the place of the real launcher, so no browser opens during the run.
    Device::SetLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    for (const Case& c : cases) {
        started.clear();
        LogCapture log;
        EXPECT_EQ(Device::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) {
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}})) << c.url;
        } else {
            EXPECT_TRUE(started.empty()) << c.url;
            EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.url;
        }
    }
    Device::SetLauncher({});
}

TEST(ProcessTest, ArgumentsReachTheProgramAsTheyAreWithoutAShell)
{
    std::string error;
    // `test` compares its arguments: equal only if neither was split, expanded or run.
    const std::string tricky = "a;b $(touch nope) `x` | y > z";
    std::optional<Process> same = Process::Start({"test", tricky, "=", tricky}, error);
    ASSERT_TRUE(same) << error;
    EXPECT_EQ(same->Wait(), 0);

    // An exit status of 1 means unequal, whereas `test` reports a usage error with a status above
    // 1. This shows that Wait passes on the program's own status.
    std::optional<Process> differs = Process::Start({"test", tricky, "=", "a"}, error);
    ASSERT_TRUE(differs) << error;
    EXPECT_EQ(differs->Wait(), 1);
}

TEST(ProcessTest, AProgramThatCannotBeStartedIsAnError)
{
    std::string error;
    EXPECT_FALSE(Process::Start({"no-such-program-for-the-city-tests"}, error));
    EXPECT_NE(error.find("no-such-program-for-the-city-tests cannot be started"), std::string::npos) << error;
    // An empty list names no program, so it fails too.
    EXPECT_FALSE(Process::Start({}, error));

    LogCapture log;
    // There is no error string here, so the failure shows as false and one warning.
    EXPECT_FALSE(Process::StartDetached({"no-such-program-for-the-city-tests"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The tests run with no debugger attached: the break does nothing and the run goes on.
TEST(ProcessTest, WithoutADebuggerTheBreakDoesNothing) { EXPECT_FALSE(Process::BreakIntoDebugger()); }

} // namespace
} // namespace engine
