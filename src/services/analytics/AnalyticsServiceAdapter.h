#pragma once

#include "src/services/analytics/BaseAnalyticsAdapter.h"
#include "src/services/analytics/IAnalyticsService.h"

#include "src/core/PerRun.h"

#include <atomic>
#include <memory>
#include <string_view>

namespace Game::Analytics {

// Turns the manager's calls into the analytics service's events. A plain event is the three cleaned parts as
// "{0}_{1}_{2}" (type cut to 2 characters, value name and value to 10), a one-part event its cleaned name cut to
// 22; a parameterized event keeps its name and converts its parameters. When its object starts it sets up the
// service (collection on, the sign-up method, the install id as the user id) and fetches the remote settings.
class AnalyticsServiceAdapter final : public BaseAnalyticsAdapter {
public:
    static constexpr std::size_t EventNameMaxLength = 2;
    static constexpr std::size_t ValueNameMaxLength = 10;
    static constexpr std::size_t ValueMaxLength = 10;
    static constexpr std::size_t OnePartMaxLength = 22;
    static constexpr const char* AirportDownloadKey = "airport_download_allowed";
    static constexpr const char* SignUpMethodProperty = "sign_up_method";
    // Beside the player's saves: the record, and the optional remote settings.
    static constexpr const char* RecordFileName = "analytics.jsonl";
    static constexpr const char* RemoteSettingsFileName = "remote-settings.json";

    // The sign-up method the service is told: a setting.
    std::string SignUpMethod = "local";

    // Whether events go out at all (on at the start of each run).
    static bool& analyticsEnabled() { return enabled.Get(); }
    static bool inited() { return initialized.Get(); }
    // The remote switch: may an optional content pack be downloaded. False until a fetch says otherwise; set
    // by the fetch's completion on whichever thread it runs, polled on the main thread.
    static bool IsAirportReadyToDownload() { return airportReady.load(std::memory_order_acquire); }

    // A part of a plain event: trimmed, only letters, digits and "_" kept, cut to `limit` with the logged line
    // "Analytic value [text] length is n, but max is limit" when longer.
    static std::string FixValue(std::string_view text, std::size_t limit);

    // The service to use instead of the local record; before the object starts.
    void UseService(std::unique_ptr<IAnalyticsService> replacement) { service = std::move(replacement); }

    void Start() override;

    using BaseAnalyticsAdapter::SendEvent;
    void SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;
    using BaseAnalyticsAdapter::SendParameterizedEvent;
    void SendParameterizedEvent(AnalyticsEventName name, Parameters parameters) override;
    void SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter) override;

    static void Declare(engine::Declaration<AnalyticsServiceAdapter>& d);

private:
    IAnalyticsService& Service();
    // Whether to send: nothing while analytics is off; before the service is set up, a warning, and send.
    bool Sending() const;
    void SetUpRemoteConfig();
    // Runs where the fetch ends: sets the switch and hands its lines to the main thread.
    static void Fetched(IAnalyticsService& service, FetchTaskOutcome outcome);

    static inline PerRun<bool> enabled{true};
    static inline PerRun<bool> initialized{false};
    static inline std::atomic<bool> airportReady{false};
    std::unique_ptr<IAnalyticsService> service;
    std::vector<ServiceParameter> converted; // reused by parameterized events
};

} // namespace Game::Analytics
