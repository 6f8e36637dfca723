// The record's fetch runs on a thread of its own while the game goes on writing events and reading the fetch's
// state: built into the thread checks too.
#include "src/services/analytics/LocalAnalyticsRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Game::Analytics;

TEST(LocalAnalyticsRecordThreadTest, AFetchOnItsThreadMeetsTheGamesEventsAndReadsSafely)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "city-analytics-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "remote-settings.json") << R"({"airport_download_allowed": true})";
    std::atomic<bool> allowed{false};
    {
        LocalAnalyticsRecord record(dir / "analytics.jsonl", dir / "remote-settings.json");
        record.SetDefaults({{"airport_download_allowed", false}});
        record.FetchAsync(std::chrono::seconds(0), [&](FetchTaskOutcome outcome) {
            if (outcome == FetchTaskOutcome::Completed && record.Info().status == LastFetchStatus::Success) {
                record.ActivateFetched();
                allowed = record.GetBoolean("airport_download_allowed");
            }
        });
        for (int i = 0; i < 200; ++i) {
            record.LogEvent("G_Quests_" + std::to_string(i));
            (void)record.Info();
            (void)record.GetBoolean("airport_download_allowed");
        }
    }
    EXPECT_TRUE(allowed);
    std::filesystem::remove_all(dir);
}
