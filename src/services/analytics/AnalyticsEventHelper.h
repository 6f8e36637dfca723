#pragma once

#include "src/services/analytics/BaseAnalyticAction.h"
#include "src/services/analytics/IAnalyticsManager.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Analytics {

// One entry of the labelled-event table: how its label is worded and how often it goes out.
struct AnalyticsEvent {
    std::string Name; // for whoever fills the table
    AnalyticEventActionType ActionType = AnalyticEventActionType::UN;
    EventsLabels EventLabel = EventsLabels::Disabled;
    std::string ValueName;
    std::string Value; // sent when the raise brings none
    bool OnePerLifetime = false;
    bool OnePerSession = false;
    std::vector<engine::Ref<BaseAnalyticAction>> AdditionalActions;
    std::vector<std::string> sendInSession; // the keys sent in this run

    static void DeclareFields(engine::RecordFields<AnalyticsEvent>& f);
};

// The table of labelled events, read from its first copy in the run: raising code names a label and the table
// says what to send. A label listed twice keeps its first entry, with one line.
class AnalyticsEventHelper final : public engine::Component {
public:
    std::vector<AnalyticsEvent> Events;

    void Awake() override;

    // Sends the label's event with `customValue` when it brings one (else the entry's value), unless its
    // once-per-run or once-per-device rule says it went already; then every additional action of the entry
    // hears the raise with the caller's own value. Nothing for Disabled, a label not in the table or a run
    // without an analytics manager.
    static void SendAnalyticsEvent(EventsLabels label, const std::optional<std::string>& customValue = std::nullopt);
    static void SendParameterizedEvent(AnalyticsEventName name, Parameters parameters);
    static void SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter);

    static void Declare(engine::Declaration<AnalyticsEventHelper>& d);
};

} // namespace Game::Analytics
