// A disk that refuses the player's progress: nothing acknowledged is lost, the refusal is told once, and the
// values reach the file at the next save point once there is room again.
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/TempDirectory.h"
#include "support/FullDisk.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PreferencesFullDiskTest, RefusedWritesAreKeptToldOnceAndSavedAtTheNextSavePoint)
{
    TempDirectory dir;
    const std::filesystem::path file = dir.Path() / "preferences.sqlite";
    {
        PreferencesStore store;
        ASSERT_TRUE(store.Open(file).Ok());
        store.SetString("before", "safe");
        store.SetString("gone", "soon");
        ASSERT_TRUE(store.Save());
        {
            const FullDisk disk(1);
            LogCapture log;
            EXPECT_FALSE(store.SetString("progress", "level 3"));
            EXPECT_FALSE(store.SetInt("money", 500));
            EXPECT_FALSE(store.DeleteKey("gone"));
            // SQLite names a full disk "database or disk is full" or, for a file that may not grow, "disk I/O error".
            ASSERT_FALSE(log.Entries().empty());
            const std::string& line = log.Entries()[0].message;
            EXPECT_EQ(line.rfind("Could not save preference \"progress\" in " + file.string() + ": ", 0), 0u) << line;
            EXPECT_NE(line.find("; it is kept and saved again at the next save point"), std::string::npos) << line;
            // What the game stored reads back as stored while it waits.
            EXPECT_EQ(store.GetString("progress"), "level 3");
            EXPECT_EQ(store.GetInt("money"), 500);
            EXPECT_FALSE(store.HasKey("gone"));
            EXPECT_EQ(store.UnsavedCount(), 3u);
            EXPECT_TRUE(store.TakeUnsavedNotice());
            EXPECT_FALSE(store.TakeUnsavedNotice()) << "told once";
            // A save point while the disk is still full keeps everything waiting.
            EXPECT_FALSE(store.Save());
            EXPECT_EQ(store.UnsavedCount(), 3u);
            EXPECT_FALSE(store.TakeUnsavedNotice());
        }
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.UnsavedCount(), 0u);
    }
    PreferencesStore reopened;
    ASSERT_TRUE(reopened.Open(file).Ok());
    EXPECT_EQ(reopened.GetString("before"), "safe");
    EXPECT_EQ(reopened.GetString("progress"), "level 3");
    EXPECT_EQ(reopened.GetInt("money"), 500);
    EXPECT_FALSE(reopened.HasKey("gone"));
}

TEST(PreferencesFullDiskTest, AFailureAfterTheStoreWasWholeAgainIsToldAgain)
{
    TempDirectory dir;
    PreferencesStore store;
    ASSERT_TRUE(store.Open(dir.Path() / "preferences.sqlite").Ok());
    for (int round = 0; round < 2; ++round) {
        {
            const FullDisk disk(1);
            const LogCapture quiet;
            store.SetInt("round", round + 1);
        }
        EXPECT_TRUE(store.TakeUnsavedNotice()) << round;
        EXPECT_TRUE(store.Save());
    }
}

} // namespace
} // namespace engine
