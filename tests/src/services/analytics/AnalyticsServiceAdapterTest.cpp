/*
 * Checks the service adapter, from the texts it cleans to the switch it takes from the fetched
 * settings. Events enter through the manager or straight at the adapter, are cut or converted, and
 * end in the recording service's list. The session start sent by the first frame is cleared where
 * a test compares the whole list of later events. The fetch is ended by hand through EndFetch,
 * after the test has set the status and values that the completion will read; its log lines need
 * one more frame to appear.
 */
#include "tests/src/services/analytics/AnalyticsFixture.h"

#include "src/services/analytics/InstallId.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace AnalyticsTesting;

namespace {

struct TextCase {
    const char* text;
    std::size_t limit;
    const char* cleaned;
    const char* line; // logged when the text is cut; empty when none is
};

// GoogleTest finds this by argument-dependent lookup and prints the case with it when a test
// fails, instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* out) { *out << '"' << c.text << "\" to " << c.limit; }

class FixValueTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixValueTest, CleansAndCutsAPart)
{
    const TextCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsServiceAdapter::FixValue(c.text, c.limit), c.cleaned);
    if (*c.line)
        EXPECT_TRUE(log.Contains(c.line));
    else
        EXPECT_TRUE(log.Entries().empty());
}

// The limit counts what cleaning leaves: Exit-To Menu! has 13 characters, but its 10 letters fit
// and nothing is logged. AS shows that a part exactly at its limit stays whole, and the last case
// that an underscore survives while non-ASCII letters are dropped.
INSTANTIATE_TEST_SUITE_P(Parts, FixValueTest,
                         ::testing::Values(TextCase{"Exit-To Menu!", 10, "ExitToMenu", ""},
                                           TextCase{"  GExchanged\t", 10, "GExchanged", ""},
                                           TextCase{"MoneyReceived", 10, "MoneyRecei",
                                                    "Analytic value [MoneyReceived] length is 13, but max is 10"},
                                           TextCase{"AS", 2, "AS", ""},
                                           TextCase{"", 10, "", ""},
                                           TextCase{"ünïcode_ok", 10, "ncode_ok", ""}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(AnalyticsTest, APlainEventIsItsThreeCleanedPartsJoined)
{
    MakeManager();
    Frame();
    service->events.clear();
    IAnalyticsManager& manager = *BaseAnalyticsManager::Instance();
    engine::LogCapture log;
    manager.SendEvent(AnalyticEventActionType::M, "MReceived", "10k");
    manager.SendEvent(AnalyticEventActionType::G, "Exit-To Menu!", 1);
    manager.SendEvent("CPx", "ValueNameLonger", "12345678901");
    manager.SendEvent("A one-part event name longer than allowed");
    // The action part may have 2 characters and the other two 10 each, so CPx becomes CP and
    // ValueNameLonger becomes ValueNameL. A one-part name is cleaned as a whole and cut at 22.
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"M_MReceived_10k", "G_ExitToMenu_1", "CP_ValueNameL_1234567890",
                                                          "Aoneparteventnamelonge"}));
    EXPECT_TRUE(log.Contains("Analytic value [CPx] length is 3, but max is 2"));
    EXPECT_TRUE(log.Contains("Analytic value [ValueNameLonger] length is 15, but max is 10"));
    EXPECT_TRUE(log.Contains("Analytic value [12345678901] length is 11, but max is 10"));
}

TEST_F(AnalyticsTest, AParameterizedEventKeepsItsNameAndConvertsEachParameter)
{
    MakeManager();
    Frame();
    service->events.clear();
    const AdaptableParameter quest(AnalyticsParameterName::quest_id, 7);
    // Too large for 32 bits, so it arrives intact only if the conversion keeps 64.
    const AdaptableParameter money(AnalyticsParameterName::currency_value, std::int64_t{5'000'000'000});
    const AdaptableParameter seconds(AnalyticsParameterName::time_value, 1.5f);
    const AdaptableParameter share(AnalyticsParameterName::quality_preset, 0.25);
    const AdaptableParameter item(AnalyticsParameterName::item_name, std::string("Bat"));
    const AdaptableParameter flag(AnalyticsParameterName::quest_start, true);
    const IAdaptableParameter* all[] = {&quest, &money, &seconds, &share, &item, &flag};
    BaseAnalyticsManager::Instance()->SendParameterizedEvent(AnalyticsEventName::spend_virtual_currency, Parameters(all));
    BaseAnalyticsManager::Instance()->SendParameterizedEvent(AnalyticsEventName::quest_done, quest);

    ASSERT_EQ(service->events.size(), 2u);
    EXPECT_EQ(service->events[0].name, "spend_virtual_currency");
    // The order of the array is kept. Integers go out as 64-bit values and the float as a double,
    // 1.5 being exact in both; the bool arrives as the text Empty.
    EXPECT_EQ(service->events[0].parameters,
              (std::vector<ServiceParameter>{{"quest_id", std::int64_t{7}},
                                             {"currency_value", std::int64_t{5'000'000'000}},
                                             {"time_value", 1.5},
                                             {"quality_preset", 0.25},
                                             {"item_name", std::string("Bat")},
                                             {"quest_start", std::string("Empty")}}));
    EXPECT_EQ(service->events[1].name, "quest_done");
    EXPECT_EQ(service->events[1].parameters.size(), 1u);
}

TEST_F(AnalyticsTest, AChangedParameterGoesOutWithItsNewValue)
{
    AdaptableParameter scene(AnalyticsParameterName::scene, std::string("Menu"));
    scene.ChengeValue(std::string("Game"));
    EXPECT_EQ(scene.ToPair().first, "scene");
    EXPECT_EQ(scene.ToServiceParameter(), (ServiceParameter{"scene", std::string("Game")}));
}

TEST_F(AnalyticsTest, SwitchedOffNothingGoesOutAndBeforeItsSetUpAWarningComesWithEachEvent)
{
    MakeManager();
    engine::LogCapture log;
    // No frame has run yet, so the adapter is not set up; the event still reaches the service,
    // with a warning beside it.
    adapter->SendEvent("G", "Early", "1");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Analytics service was not initialized"));
    EXPECT_EQ(service->Names(), std::vector<std::string>{"G_Early_1"});

    Frame();
    AnalyticsServiceAdapter::analyticsEnabled() = false;
    service->events.clear();
    // The three calls cover the three-part, one-part and parameterized ways of sending.
    adapter->SendEvent("G", "Off", "1");
    adapter->SendEvent("Off");
    adapter->SendParameterizedEvent(AnalyticsEventName::time, AdaptableParameter(AnalyticsParameterName::time_value, 1));
    EXPECT_TRUE(service->events.empty());
}

TEST_F(AnalyticsTest, TheServiceIsSetUpWithTheInstallIdAndNothingOfTheDevice)
{
    MakeManager();
    Frame();
    EXPECT_TRUE(AnalyticsServiceAdapter::inited());
    EXPECT_TRUE(service->collecting);
    // Comparing the whole list means that any further property, such as one about the device,
    // fails the test.
    EXPECT_EQ(service->properties, std::vector<std::string>{"sign_up_method=local"});
    EXPECT_EQ(service->userId, InstallId::Get());
    EXPECT_EQ(service->defaults, (std::map<std::string, bool>{{"airport_download_allowed", false}}));
}

// The fetch's completion runs off the main thread: it sets the switch at once, and its lines reach the log only
// when the main thread's queue runs.
TEST_F(AnalyticsTest, TheFetchSetsTheSwitchAndHandsItsLinesToTheMainThread)
{
    MakeManager();
    {
        // This capture ends with its block, so the set-up lines stay out of the one that must be
        // empty after the fetch.
        engine::LogCapture log;
        Frame();
        EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
        EXPECT_TRUE(log.Contains("Fetching data..."));
    }
    service->info.status = LastFetchStatus::Success;
    service->remote["airport_download_allowed"] = true;
    engine::LogCapture log;
    service->EndFetch(FetchTaskOutcome::Completed);
    EXPECT_TRUE(AnalyticsServiceAdapter::IsAirportReadyToDownload());
    EXPECT_TRUE(service->activated);
    EXPECT_TRUE(log.Entries().empty());
    Frame();
    EXPECT_TRUE(log.Contains("Fetch completed successfully!"));
    EXPECT_TRUE(log.Contains("IsAirportReadyToDownload: True"));
}

// One way for a fetch to fail: the outcome handed to the completion, the status and reason it
// reads from Info, and the two lines expected in the log. The second is matched by its beginning,
// since a line such as the throttled one goes on after the given text.
struct FetchCase {
    FetchTaskOutcome outcome;
    LastFetchStatus status;
    FetchFailureReason reason;
    const char* first;
    const char* second;
};

void PrintTo(const FetchCase& c, std::ostream* out) { *out << c.first << " " << c.second; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test beside the one AnalyticsTest already has.
class FetchEndTest : public AnalyticsTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(FetchEndTest, AFetchThatBroughtNothingLeavesTheSwitchOff)
{
    const FetchCase& c = GetParam();
    MakeManager();
    Frame();
    service->info.status = c.status;
    service->info.reason = c.reason;
    // The remote value is on, so the switch would turn on if a failed fetch were activated.
    service->remote["airport_download_allowed"] = true;
    engine::LogCapture log;
    service->EndFetch(c.outcome);
    Frame();
    EXPECT_FALSE(AnalyticsServiceAdapter::IsAirportReadyToDownload());
    EXPECT_FALSE(service->activated);
    EXPECT_TRUE(log.Contains(c.first));
    EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(),
                            [&](const engine::LogEntry& e) { return e.message.starts_with(c.second); }))
        << "no line starts with " << c.second;
}

INSTANTIATE_TEST_SUITE_P(Ends, FetchEndTest,
                         ::testing::Values(FetchCase{FetchTaskOutcome::Canceled, LastFetchStatus::Pending, FetchFailureReason::Unknown,
                                                     "Fetch canceled.", "Latest Fetch call still pending."},
                                           FetchCase{FetchTaskOutcome::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error,
                                                     "Fetch encountered an error.", "Fetch failed for unknown reason"},
                                           FetchCase{FetchTaskOutcome::Faulted, LastFetchStatus::Failure,
                                                     FetchFailureReason::Throttled, "Fetch encountered an error.",
                                                     "Fetch throttled until "}),
                         [](const ::testing::TestParamInfo<FetchCase>& info) {
                             // Two cases share the status Failure; the index keeps their names
                             // apart, which GoogleTest requires.
                             return std::string(engine::EnumName(info.param.status)) + std::to_string(info.index);
                         });

} // namespace
