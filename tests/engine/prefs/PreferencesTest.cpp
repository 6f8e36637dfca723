/*
 * Drives the static Preferences calls against a real PreferencesStore on disk. The fixture opens
 * the store in a fresh directory but does not install it, so a test calls Preferences::Use before
 * the static calls reach it. The tests cover forwarding to that store, the answers given while no
 * open store is installed, and the moments at which the runtime saves.
 */
#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok()); }
    // The installed store is static state that outlasts the test body, so it is detached here,
    // before the fixture's members are destroyed.
    void TearDown() override { Preferences::Detach(); }

    // Declared before the store so that it is destroyed after it: the directory goes only once the
    // store is gone.
    TempDirectory dir;
    PreferencesStore store;
};

TEST_F(PreferencesTest, ForwardsToTheInstalledStore)
{
    Preferences::Use(store);
    EXPECT_EQ(Preferences::Current(), &store);
    EXPECT_TRUE(Preferences::SetString("name", "Vic"));
    EXPECT_TRUE(Preferences::SetInt("PrivacyPolicyAcceptedKey", 1));
    EXPECT_TRUE(Preferences::SetFloat("volume", 0.25f));
    EXPECT_TRUE(Preferences::Save());

    EXPECT_EQ(store.GetString("name"), "Vic");
    EXPECT_EQ(Preferences::GetInt("PrivacyPolicyAcceptedKey"), 1);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    // The key exists but holds a float, so a string read gives the default.
    EXPECT_EQ(Preferences::GetString("volume", "not a string"), "not a string");
    EXPECT_TRUE(Preferences::HasKey("name"));

    EXPECT_TRUE(Preferences::DeleteKey("name"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(Preferences::DeleteAll());
    EXPECT_EQ(store.KeyCount(), 0);
}

// Without an open store nothing is written, reads give the default, and every call is logged.
TEST_F(PreferencesTest, CallsWithoutAnOpenStoreAreErrors)
{
    // Written straight to the fixture's store, which is never installed here, so the last check
    // shows that no call below reached it.
    store.SetString("name", "Vic");
    PreferencesStore closed;
    // The null pass has to come first: it relies on nothing having been installed yet, while the
    // second pass installs a store that was never opened.
    for (PreferencesStore* installed : {static_cast<PreferencesStore*>(nullptr), &closed}) {
        if (installed)
            Preferences::Use(*installed);
        LogCapture log;
        EXPECT_EQ(Preferences::GetString("name", "default"), "default");
        EXPECT_EQ(Preferences::GetInt("level", 4), 4);
        EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f);
        EXPECT_FALSE(Preferences::SetString("name", "Tom"));
        EXPECT_FALSE(Preferences::HasKey("name"));
        EXPECT_FALSE(Preferences::DeleteAll());
        EXPECT_FALSE(Preferences::Save());
        // One error for each call above: three reads, SetString, HasKey, DeleteAll and Save. The
        // capture is new in each pass, so the count starts again at zero.
        EXPECT_EQ(log.Count(LogLevel::Error), 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Preferences::SetString(\"name\") called with no preferences store open"));
    }
    EXPECT_EQ(store.GetString("name"), "Vic");
}

// The game saves by design when it is paused, when it quits and when a scene is unloaded: from then on
// the writes are in the store file itself (synced), not only in its log.
TEST_F(PreferencesTest, TheGameSavesWhenPausedQuittingOrUnloadingAScene)
{
    struct Case {
        const char* name;
        std::function<void(Runtime&)> moment;
    };
    const std::vector<Case> cases = {
        {"pause", [](Runtime& runtime) { runtime.SendApplicationPause(true); }},
        {"quit", [](Runtime& runtime) { runtime.SendApplicationQuit(); }},
        {"scene unloaded",
         [](Runtime& runtime) {
             Paths::SetDataDirectory(CITY_TEST_FIXTURES);
             const Scene scene = SceneManager::LoadSceneNow("Simple");
             // Reset before the assertion, which leaves the lambda when it fails and would
             // otherwise keep the fixture directory set for later code.
             Paths::SetDataDirectory({});
             ASSERT_TRUE(scene.IsValid());
             SceneManager::UnloadSceneAsync(scene);
             // The unload is asynchronous, so a frame is run before the caller looks at the log
             // file.
             runtime.Step(0.02f);
         }},
    };
    // SQLite's write-ahead log: commits collect here until a checkpoint copies them into the
    // database, and a truncating checkpoint leaves the file at zero bytes.
    const std::filesystem::path log = dir.Path() / "preferences.sqlite-wal";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Preferences::Use(store);
        ASSERT_TRUE(Preferences::SetString("progress", c.name));
        // Without data in the log first, the zero size expected at the end would prove nothing.
        ASSERT_GT(std::filesystem::file_size(log), 0u);
        runtime.SendApplicationFocus(false); // not a save point
        EXPECT_GT(std::filesystem::file_size(log), 0u);
        c.moment(runtime);
        EXPECT_EQ(std::filesystem::file_size(log), 0u);
    }
}

} // namespace
} // namespace engine
