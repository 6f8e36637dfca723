#include "engine/prefs/Preferences.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok()); }
    void TearDown() override { Preferences::Detach(); }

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
    store.SetString("name", "Vic");
    PreferencesStore closed;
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
        EXPECT_EQ(log.Count(LogLevel::Error), 7);
        EXPECT_TRUE(log.Contains(LogLevel::Error,
                                 "Preferences::SetString(\"name\") called with no preferences store open"));
    }
    EXPECT_EQ(store.GetString("name"), "Vic");
}

} // namespace
} // namespace engine
