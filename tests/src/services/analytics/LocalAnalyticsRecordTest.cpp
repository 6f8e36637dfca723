/*
 * Checks the local record that writes analytics events to a file, one JSON object to a line, and
 * reads its remote settings from another file. Both lie in a temporary directory of the test, and
 * results are judged by reading the files back or by the captured log. Records are closed by
 * leaving a block where a test needs the file finished, a new run or the end of a fetch. The
 * parameterized tests run a whole fetch through one helper, from settings text to the resulting
 * switch.
 */
#include "src/services/analytics/LocalAnalyticsRecord.h"

#include "engine/core/Data.h"
#include "engine/core/Log.h"
#include "engine/prefs/TempDirectory.h"

#include "support/FullDisk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>

using namespace Game::Analytics;

namespace {

// A file that does not exist gives an empty list, since the stream fails to open and the loop
// never runs.
std::vector<std::string> Lines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class LocalAnalyticsRecordTest : public ::testing::Test {
protected:
    std::filesystem::path RecordFile() const { return dir.Path() / "analytics.jsonl"; }
    std::filesystem::path SettingsFile() const { return dir.Path() / "remote-settings.json"; }

    // Fetches the remote settings and waits for the reading thread, as the record's end does.
    FetchTaskOutcome Fetch(std::optional<std::string> settingsText, FetchInfo& info, bool& allowed)
    {
        // Without a text no file is made, which is a case of its own. The temporary stream closes
        // at the end of the statement, so the text is written out before the record reads it.
        if (settingsText)
            std::ofstream(SettingsFile()) << *settingsText;
        std::optional<FetchTaskOutcome> outcome;
        {
            LocalAnalyticsRecord record(RecordFile(), SettingsFile());
            record.SetDefaults({{"airport_download_allowed", false}});
            // Runs on the reading thread and writes to this function's locals and the caller's
            // variables; they are read once the block has ended and the record has waited.
            // ActivateFetched is called whatever the outcome, so a failed fetch also shows that
            // the default stays.
            record.FetchAsync(std::chrono::seconds(0), [&](FetchTaskOutcome ended) {
                outcome = ended;
                info = record.Info();
                record.ActivateFetched();
                allowed = record.GetBoolean("airport_download_allowed");
            });
        }
        // Canceled stands for a completion that never ran, which no settings case expects.
        return outcome.value_or(FetchTaskOutcome::Canceled);
    }

    TempDirectory dir;
};

TEST_F(LocalAnalyticsRecordTest, EachEventIsALineWithItsTimeTheInstallIdAndItsParameters)
{
    {
        LocalAnalyticsRecord record(RecordFile(), SettingsFile());
        record.SetUserId("0123456789abcdef0123456789abcdef");
        record.LogEvent("T_Session_start");
        record.LogEvent("spend_virtual_currency", {{"currency_value", std::int64_t{-250}},
                                                   {"time_value", 2.5},
                                                   {"item_name", std::string("Bat \"Slugger\"")}});
        // Flushed line by line: the lines are there while the record is open.
        const std::vector<std::string> lines = Lines(RecordFile());
        ASSERT_EQ(lines.size(), 2u);
        // The pattern closes right after the event's name: an event without parameters has no
        // parameters key.
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z",)"
                                                          R"("install":"0123456789abcdef0123456789abcdef","event":"T_Session_start"\})")))
            << lines[0];
        // Parsed instead of compared as text, so the quotes in the item's name show that escaping
        // survives a round trip.
        const auto second = engine::DataDocument::Parse(lines[1]);
        ASSERT_TRUE(second);
        const engine::DataNode parameters = second->Root()["parameters"];
        EXPECT_EQ(second->Root()["event"].AsString(), "spend_virtual_currency");
        EXPECT_EQ(parameters["currency_value"].AsInt(), -250);
        EXPECT_DOUBLE_EQ(parameters["time_value"].AsDouble(), 2.5);
        EXPECT_EQ(parameters["item_name"].AsString(), "Bat \"Slugger\"");
    }
    LocalAnalyticsRecord again(RecordFile(), SettingsFile());
    again.LogEvent("T_Session_start");
    EXPECT_EQ(Lines(RecordFile()).size(), 3u) << "a new run adds to the record";
}

TEST_F(LocalAnalyticsRecordTest, WithCollectionOffNothingIsWritten)
{
    LocalAnalyticsRecord record(RecordFile(), SettingsFile());
    record.SetAnalyticsCollectionEnabled(false);
    record.LogEvent("G_Quests_Open");
    record.SetUserProperty("sign_up_method", "local");
    EXPECT_FALSE(std::filesystem::exists(RecordFile()));
}

TEST_F(LocalAnalyticsRecordTest, AtOneMegabyteTheRecordMovesAsideReplacingThePreviousOne)
{
    std::filesystem::path previous = RecordFile();
    previous += ".1";
    std::ofstream(previous) << "{\"event\":\"oldest\"}\n";
    const std::string name(200, 'E');
    // The names alone fill RotationSize with some to spare, which forces a move. The total has to
    // stay below two full files, or a second move would replace the first and the count of kept
    // lines would fall short.
    const int events = static_cast<int>(LocalAnalyticsRecord::RotationSize / name.size()) + 50; // over 1 MB of lines
    {
        LocalAnalyticsRecord record(RecordFile(), SettingsFile());
        for (int i = 0; i < events; ++i)
            record.LogEvent(name);
    }
    const std::vector<std::string> moved = Lines(previous), current = Lines(RecordFile());
    EXPECT_EQ(moved.size() + current.size(), static_cast<std::size_t>(events)) << "every line is kept in one of the two";
    EXPECT_FALSE(current.empty());
    EXPECT_EQ(moved.front().find("oldest"), std::string::npos) << "the previous record was not replaced";
    EXPECT_LE(std::filesystem::file_size(previous), LocalAnalyticsRecord::RotationSize);
    // A line takes its characters plus a newline, so less than one line's room was left: the move
    // comes just before the line that would not fit.
    EXPECT_GT(std::filesystem::file_size(previous), LocalAnalyticsRecord::RotationSize - current.front().size() - 1);
}

TEST_F(LocalAnalyticsRecordTest, ARecordThatCannotBeWrittenSaysSoOnceAndDropsTheEvents)
{
    engine::LogCapture log;
    {
        LocalAnalyticsRecord record(dir.Path() / "missing" / "analytics.jsonl", SettingsFile());
        record.LogEvent("T_Session_start");
        record.LogEvent("G_Quests_Open");
    }
    {
        LocalAnalyticsRecord record(RecordFile(), SettingsFile());
        record.LogEvent("T_Session_start");
        // Set to the file's size after the first line, so the following two find no room.
        FullDisk full(std::filesystem::file_size(RecordFile()));
        record.LogEvent("G_Quests_Open");
        record.LogEvent("G_Quests_Open");
    }
    // Four events are lost but two errors are logged, one for each record.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[0].message.find("cannot be opened"), std::string::npos) << log.Entries()[0].message;
    EXPECT_NE(log.Entries()[1].message.find("cannot be written"), std::string::npos) << log.Entries()[1].message;
    EXPECT_EQ(Lines(RecordFile()).size(), 1u);
}

struct SettingsCase {
    std::optional<std::string> text;
    FetchTaskOutcome outcome;
    LastFetchStatus status;
    bool allowed;
    const char* failure; // a part of the reason given; empty when the fetch succeeded
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << (c.text ? *c.text : "no file"); }

class RemoteSettingsTest : public LocalAnalyticsRecordTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(RemoteSettingsTest, TheSwitchIsOnOnlyWhenTheSettingsFileSaysSo)
{
    const SettingsCase& c = GetParam();
    FetchInfo info;
    // Starts as true, so a false result has to come from the fetch itself.
    bool allowed = true;
    EXPECT_EQ(Fetch(c.text, info, allowed), c.outcome);
    EXPECT_EQ(info.status, c.status);
    EXPECT_EQ(allowed, c.allowed);
    if (*c.failure)
        EXPECT_NE(info.failure.find(c.failure), std::string::npos) << info.failure;
    else
        EXPECT_TRUE(info.failure.empty()) << info.failure;
}

// A missing file counts as a completed fetch with the default kept. A value of the wrong type is
// refused with the key named, broken JSON with the file named, and an array because it is not an
// object.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteSettingsTest,
    ::testing::Values(SettingsCase{std::nullopt, FetchTaskOutcome::Completed, LastFetchStatus::Success, false, ""},
                      SettingsCase{R"({"airport_download_allowed": true})", FetchTaskOutcome::Completed, LastFetchStatus::Success, true, ""},
                      SettingsCase{R"({"airport_download_allowed": false})", FetchTaskOutcome::Completed, LastFetchStatus::Success, false, ""},
                      SettingsCase{R"({"airport_download_allowed": "yes"})", FetchTaskOutcome::Faulted, LastFetchStatus::Failure, false,
                                   "\"airport_download_allowed\""},
                      SettingsCase{R"({"airport_download_allowed": tru)", FetchTaskOutcome::Faulted, LastFetchStatus::Failure, false,
                                   "remote-settings.json"},
                      SettingsCase{"[true]", FetchTaskOutcome::Faulted, LastFetchStatus::Failure, false, "not an object"}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) {
        return std::string(info.param.text ? "File" : "NoFile") + std::to_string(info.index);
    });

} // namespace
