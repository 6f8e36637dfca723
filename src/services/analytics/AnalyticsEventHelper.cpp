/*
 * Turns a raised label into an analytics event. The first helper to wake copies its entries into a
 * table shared by the run; each raise then looks its label up there, picks the value, applies the
 * once rules, sends through the current manager and passes the raise on to the entry's additional
 * actions. Raising needs no helper at hand, but a label raised before one has woken finds an empty
 * table and is dropped. Parameterized events bypass the table.
 */
#include "src/services/analytics/AnalyticsEventHelper.h"

#include "src/services/analytics/BaseAnalyticsManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/PerRun.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>
#include <map>

namespace Game::Analytics {

namespace {

// The run's table, from the first helper that woke in it.
struct Table {
    bool inited = false;
    std::map<EventsLabels, AnalyticsEvent> eventDictionary;
};

Table& RunTable()
{
    static PerRun<Table> table{Table{}};
    return table.Get();
}

} // namespace

void AnalyticsEvent::DeclareFields(engine::RecordFields<AnalyticsEvent>& f)
{
    f.Field("Name", &AnalyticsEvent::Name)
        .Field("ActionType", &AnalyticsEvent::ActionType)
        .Field("EventLabel", &AnalyticsEvent::EventLabel)
        .Field("ValueName", &AnalyticsEvent::ValueName)
        .Field("Value", &AnalyticsEvent::Value)
        .Field("OnePerLifetime", &AnalyticsEvent::OnePerLifetime)
        .Field("OnePerSession", &AnalyticsEvent::OnePerSession)
        .Field("AdditionalActions", &AnalyticsEvent::AdditionalActions);
}

void AnalyticsEventHelper::Awake()
{
    Table& t = RunTable();
    // Later helpers leave the table alone, which also preserves the sent keys gathered in it.
    if (t.inited)
        return;
    t.inited = true;
    // The entries are copied, so changing Events after this has no effect on what is sent.
    for (const AnalyticsEvent& entry : Events)
        if (!t.eventDictionary.emplace(entry.EventLabel, entry).second)
            engine::Log::Warning("The analytics label " + std::string(engine::EnumName(entry.EventLabel)) +
                                 " is listed twice; its first entry is kept");
}

void AnalyticsEventHelper::SendAnalyticsEvent(EventsLabels label, const std::optional<std::string>& customValue)
{
    IAnalyticsManager* manager = BaseAnalyticsManager::Instance();
    Table& t = RunTable();
    const auto found = t.eventDictionary.find(label);
    // Disabled is refused even if the table lists it. Leaving here also skips the additional
    // actions.
    if (label == EventsLabels::Disabled || !manager || found == t.eventDictionary.end())
        return;
    AnalyticsEvent& entry = found->second;
    // An empty custom text counts as none and falls back to the entry's value.
    const std::string& value = customValue && !customValue->empty() ? *customValue : entry.Value;
    // The value is part of the key, so the once rules hold per value: a once-per-session entry
    // raised with "a", "b" and "a" again is sent twice.
    const std::string key = BaseAnalyticAction::LifetimeKey(entry.ActionType, entry.ValueName, value);
    const bool inSession = std::find(entry.sendInSession.begin(), entry.sendInSession.end(), key) != entry.sendInSession.end();
    // The lifetime rule wins when both flags are set. It looks at the run's own list first and
    // asks the device record only when the key is not there.
    const bool alreadySent = entry.OnePerLifetime ? inSession || BaseAnalyticAction::SentOnThisDevice(key)
                                                  : entry.OnePerSession && inSession;
    if (!alreadySent) {
        manager->SendEvent(entry.ActionType, entry.ValueName, value);
        // Entries without a once rule are not recorded, so their list does not grow with every
        // raise.
        if ((entry.OnePerLifetime || entry.OnePerSession) && !inSession)
            entry.sendInSession.push_back(key);
        if (entry.OnePerLifetime)
            BaseProfile::StoreValue(true, key);
    }
    // Outside the check above, so the actions run even for a repeat that was held back; destroyed
    // ones are skipped.
    for (const engine::Ref<BaseAnalyticAction>& action : entry.AdditionalActions)
        if (BaseAnalyticAction* live = action.Get())
            live->Perform(customValue);
}

void AnalyticsEventHelper::SendParameterizedEvent(AnalyticsEventName name, Parameters parameters)
{
    // No once rule applies here, and without a manager the event is dropped, not kept for later.
    if (IAnalyticsManager* manager = BaseAnalyticsManager::Instance())
        manager->SendParameterizedEvent(name, parameters);
}

void AnalyticsEventHelper::SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter)
{
    if (IAnalyticsManager* manager = BaseAnalyticsManager::Instance())
        manager->SendParameterizedEvent(name, parameter);
}

void AnalyticsEventHelper::Declare(engine::Declaration<AnalyticsEventHelper>& d)
{
    d.Field("Events", &AnalyticsEventHelper::Events);
}

} // namespace Game::Analytics

ENGINE_REGISTER_TYPE(Game::Analytics::AnalyticsEventHelper);
