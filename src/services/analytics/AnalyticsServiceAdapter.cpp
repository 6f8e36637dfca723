/*
 * Cleans and joins event parts into one name, passes typed events on with converted parameters,
 * and lets a remote setting drive the download switch. The sending methods ask Sending first and
 * then reach the service through Service, which creates the local record when none was given.
 * Start sets the service up once per run and starts the fetch, whose completion, Fetched, may run
 * on another thread. So Fetched touches just the service, the atomic switch and the main-thread
 * queue, and leaves the logging to the main thread.
 */
#include "src/services/analytics/AnalyticsServiceAdapter.h"

#include "src/services/analytics/InstallId.h"
#include "src/services/analytics/LocalAnalyticsRecord.h"

#include "src/core/MainThreadExecuter.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/TypeInfo.h"

#include <cctype>

namespace Game::Analytics {

namespace {

// Gives local time as 19 characters, such as 2030-01-02 03:04:05, which fit the buffer with their
// terminator. It can run on the fetch's thread, so it uses localtime_r, which fills the caller's
// struct instead of a shared one.
std::string TimeText(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

// Filters before it measures, so dropped characters don't count against the limit: " My Event!"
// with limit 2 becomes "MyEvent", is logged as 7 long and returns "My".
std::string AnalyticsServiceAdapter::FixValue(std::string_view text, std::size_t limit)
{
    // The cast matters: isspace is undefined for a negative char, which bytes of non-ASCII text
    // can be.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            kept += c;
    if (kept.size() > limit) {
        engine::Log::Info("Analytic value [" + kept + "] length is " + std::to_string(kept.size()) + ", but max is " +
                          std::to_string(limit));
        kept.resize(limit);
    }
    return kept;
}

// Creates the local record on first use unless UseService has put another service in place. An
// event sent before Start comes through here too, so the service can exist before it is set up.
IAnalyticsService& AnalyticsServiceAdapter::Service()
{
    if (!service) {
        const std::filesystem::path saves = engine::Paths::SaveDirectory();
        service = std::make_unique<LocalAnalyticsRecord>(saves / RecordFileName, saves / RemoteSettingsFileName);
    }
    return *service;
}

void AnalyticsServiceAdapter::Start()
{
    if (initialized.Get())
        return;
    IAnalyticsService& analytics = Service();
    // Collection goes on before the property is set, because the local record drops property lines
    // while it isn't collecting.
    analytics.SetAnalyticsCollectionEnabled(true);
    // The id first, so that every line of the record carries it.
    analytics.SetUserId(InstallId::Get());
    analytics.SetUserProperty(SignUpMethodProperty, SignUpMethod);
    SetUpRemoteConfig();
    initialized.Get() = true;
}

void AnalyticsServiceAdapter::SetUpRemoteConfig()
{
    // The switch is a plain static, not a PerRun, so an earlier fetch's answer has to be cleared
    // before the new fetch starts.
    airportReady.store(false, std::memory_order_release);
    IAnalyticsService& analytics = Service();
    analytics.SetDefaults({{AirportDownloadKey, false}});
    engine::Log::Info("RemoteConfig configured and ready!");
    engine::Log::Info("Fetching data...");
    // The callback holds the service, not the adapter. The local record joins its fetch thread
    // when destroyed, which keeps the reference valid for as long as the callback runs.
    analytics.FetchAsync(std::chrono::seconds(0), [&analytics](FetchTaskOutcome outcome) { Fetched(analytics, outcome); });
}

void AnalyticsServiceAdapter::Fetched(IAnalyticsService& service, FetchTaskOutcome outcome)
{
    std::vector<std::string> lines;
    switch (outcome) {
    case FetchTaskOutcome::Canceled: lines.emplace_back("Fetch canceled."); break;
    case FetchTaskOutcome::Faulted: lines.emplace_back("Fetch encountered an error."); break;
    case FetchTaskOutcome::Completed: lines.emplace_back("Fetch completed successfully!"); break;
    }
    // The task's outcome picks just the first log line; the status read here decides whether the
    // values are used.
    const FetchInfo info = service.Info();
    std::string failure = info.failure;
    switch (info.status) {
    case LastFetchStatus::Pending: lines.emplace_back("Latest Fetch call still pending."); break;
    case LastFetchStatus::Failure:
        lines.push_back(info.reason == FetchFailureReason::Throttled ? "Fetch throttled until " + TimeText(info.throttledEndTime)
                                                                     : std::string("Fetch failed for unknown reason"));
        break;
    case LastFetchStatus::Success: {
        // Activation comes before the read, since GetBoolean looks at the active values and not at
        // the fetched ones.
        service.ActivateFetched();
        lines.push_back("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
        const bool allowed = service.GetBoolean(AirportDownloadKey);
        airportReady.store(allowed, std::memory_order_release);
        lines.push_back(std::string("IsAirportReadyToDownload: ") + (allowed ? "True" : "False"));
        break;
    }
    }
    // The switch is already set at this point, so without a queue just the log lines are lost.
    if (GlobalComponent::MainThreadExecuter* queue = GlobalComponent::MainThreadExecuter::Instance())
        queue->Run([lines = std::move(lines), failure = std::move(failure)] {
            for (const std::string& line : lines)
                engine::Log::Info(line);
            if (!failure.empty())
                engine::Log::Warning(failure);
        });
}

bool AnalyticsServiceAdapter::Sending() const
{
    if (!enabled.Get())
        return false;
    if (!initialized.Get())
        engine::Log::Warning("Analytics service was not initialized");
    return true;
}

void AnalyticsServiceAdapter::SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value)
{
    if (!Sending())
        return;
    Service().LogEvent(FixValue(eventName, EventNameMaxLength) + "_" + FixValue(valueName, ValueNameMaxLength) + "_" +
                       FixValue(value, ValueMaxLength));
}

// The number takes the text path as decimal digits; the largest int, 2147483647, has 10 and so is
// not cut.
void AnalyticsServiceAdapter::SendEvent(const std::string& eventName, const std::string& valueName, int value)
{
    SendEvent(eventName, valueName, std::to_string(value));
}

void AnalyticsServiceAdapter::SendEvent(const std::string& eventName)
{
    if (Sending())
        Service().LogEvent(FixValue(eventName, OnePartMaxLength));
}

void AnalyticsServiceAdapter::SendParameterizedEvent(AnalyticsEventName name, Parameters parameters)
{
    if (!Sending())
        return;
    // Clearing keeps the vector's capacity for the next event. Null entries in the span are
    // skipped, and the event name goes out without FixValue.
    converted.clear();
    for (const IAdaptableParameter* parameter : parameters)
        if (parameter)
            converted.push_back(parameter->ToServiceParameter());
    Service().LogEvent(std::string(engine::EnumName(name)), converted);
}

void AnalyticsServiceAdapter::SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter)
{
    // The span points at this local array, so it is valid just for the duration of the call.
    const IAdaptableParameter* one[] = {&parameter};
    SendParameterizedEvent(name, Parameters(one));
}

void AnalyticsServiceAdapter::Declare(engine::Declaration<AnalyticsServiceAdapter>& d)
{
    d.Inherit<BaseAnalyticsAdapter>().Field("SignUpMethod", &AnalyticsServiceAdapter::SignUpMethod);
}

} // namespace Game::Analytics

ENGINE_REGISTER_TYPE(Game::Analytics::AnalyticsServiceAdapter);
