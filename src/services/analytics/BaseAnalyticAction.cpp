/*
 * Decides when a raise of a label becomes an event, and sends each such event once per device. The
 * subclasses' Perform methods test their own condition and then call SendOncePerLifetime, which
 * looks up a key in the profile, sends through the manager and marks the key. That mark, not the
 * counters, is what stops repeats, so the conditions may stay true on later raises.
 */
#include "src/services/analytics/BaseAnalyticAction.h"

#include "src/services/analytics/BaseAnalyticsManager.h"

#include "src/core/BaseProfile.h"

#include "engine/core/TypeInfo.h"

namespace Game::Analytics {

void BaseAnalyticAction::SendEvent() { SendEvent(analyticActionType, analyticLabel, analyticValue); }

void BaseAnalyticAction::SendEvent(AnalyticEventActionType type, const std::string& label, const std::string& value)
{
    if (IAnalyticsManager* manager = BaseAnalyticsManager::Instance())
        manager->SendEvent(type, label, value);
}

// Integer division drops the remainder: 999 stays 999, 1000 gives 1k and 12999 gives 12k.
std::string BaseAnalyticAction::ShortNumber(int number)
{
    return number < 1000 ? std::to_string(number) : std::to_string(number / 1000) + "k";
}

bool BaseAnalyticAction::SentOnThisDevice(const std::string& key)
{
    // A key stored as false counts as not sent, the same as a missing one.
    return BaseProfile::HasKey(key) && BaseProfile::ResolveValue(key, false);
}

void BaseAnalyticAction::SendOncePerLifetime(const std::string& value)
{
    const std::string key = LifetimeKey(analyticActionType, analyticLabel, value);
    if (SentOnThisDevice(key))
        return;
    SendEvent(analyticActionType, analyticLabel, value);
    BaseProfile::StoreValue(true, key);
}

void BaseAnalyticAction::Declare(engine::Declaration<BaseAnalyticAction>& d)
{
    d.Field("analyticActionType", &BaseAnalyticAction::analyticActionType)
        .Field("analyticLabel", &BaseAnalyticAction::analyticLabel)
        .Field("analyticValue", &BaseAnalyticAction::analyticValue);
}

void InvokationCounter::Perform(const std::optional<std::string>&)
{
    // With 3 required, raises one and two do nothing; from the third on, each raise asks again and
    // the profile mark lets one event out.
    if (++achievedCount >= invokationRequired)
        SendOncePerLifetime(analyticValue);
}

void InvokationCounter::Declare(engine::Declaration<InvokationCounter>& d)
{
    d.Inherit<BaseAnalyticAction>().Field("invokationRequired", &InvokationCounter::invokationRequired);
}

void InvokedWithValue::Perform(const std::optional<std::string>& withValue)
{
    if (withValue && *withValue == requiredValue)
        SendOncePerLifetime(analyticValue);
}

void InvokedWithValue::Declare(engine::Declaration<InvokedWithValue>& d)
{
    d.Inherit<BaseAnalyticAction>().Field("requiredValue", &InvokedWithValue::requiredValue);
}

void TotalInvokationCounter::Load()
{
    // A negative count means not loaded. Perform loads as well, so a raise that comes before Awake
    // continues from the stored count instead of overwriting it.
    if (achievedCount < 0)
        achievedCount = BaseProfile::ResolveValue(counterPrefsKey, 0);
}

void TotalInvokationCounter::Perform(const std::optional<std::string>&)
{
    Load();
    ++achievedCount;
    BaseProfile::StoreValue(achievedCount, counterPrefsKey);
    // Every threshold is checked on each raise: with 10 and 1000, count 10 sends "10", and count
    // 1000 finds that one marked and sends "1k".
    for (int threshold : invokationRequiredGradation)
        if (achievedCount >= threshold)
            SendOncePerLifetime(ShortNumber(threshold));
}

void TotalInvokationCounter::Declare(engine::Declaration<TotalInvokationCounter>& d)
{
    d.Inherit<BaseAnalyticAction>()
        .Field("counterPrefsKey", &TotalInvokationCounter::counterPrefsKey)
        .Field("invokationRequiredGradation", &TotalInvokationCounter::invokationRequiredGradation);
}

} // namespace Game::Analytics

ENGINE_REGISTER_TYPE(Game::Analytics::InvokationCounter);
ENGINE_REGISTER_TYPE(Game::Analytics::InvokedWithValue);
ENGINE_REGISTER_TYPE(Game::Analytics::TotalInvokationCounter);
