#pragma once

#include "src/services/analytics/AnalyticsTypes.h"

#include "engine/core/GameObject.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Analytics {

// An additional action of a labelled event: it hears every raise of its label with the caller's value and
// decides for itself whether to send an event of its own fields.
class BaseAnalyticAction : public engine::Component {
public:
    AnalyticEventActionType analyticActionType = AnalyticEventActionType::UN;
    std::string analyticLabel;
    std::string analyticValue;

    virtual void Perform(const std::optional<std::string>&) {}
    // Sends (analyticActionType, analyticLabel, analyticValue).
    virtual void SendEvent();
    virtual void SendEvent(AnalyticEventActionType type, const std::string& label, const std::string& value);

    // Shortens a count: itself below 1000, else its whole thousands and "k" (1500 gives 1k).
    static std::string ShortNumber(int number);
    // The key an event goes out under once per device, its type's name, value name and value joined (AS,
    // "VIP", 3 give ASVIP3), and whether the profile marks it sent.
    static std::string LifetimeKey(AnalyticEventActionType type, const std::string& valueName, const std::string& value)
    {
        return ActionTypeName(type) + valueName + value;
    }
    static bool SentOnThisDevice(const std::string& key);

    static void Declare(engine::Declaration<BaseAnalyticAction>& d);

protected:
    // Sends the event unless the profile says it was sent on this device, then marks it sent there.
    void SendOncePerLifetime(const std::string& value);
};

// From the `invokationRequired`-th raise in a run on, sends its event once per device.
class InvokationCounter final : public BaseAnalyticAction {
public:
    int invokationRequired = 3;
    int achievedCount = 0;

    void Perform(const std::optional<std::string>& withValue) override;

    static void Declare(engine::Declaration<InvokationCounter>& d);
};

// When raised with `requiredValue` (exactly), sends its event once per device.
class InvokedWithValue final : public BaseAnalyticAction {
public:
    std::string requiredValue;

    void Perform(const std::optional<std::string>& withValue) override;

    static void Declare(engine::Declaration<InvokedWithValue>& d);
};

// Counts raises across runs in the profile under `counterPrefsKey`; each threshold of
// `invokationRequiredGradation` reached sends its event (the threshold shortened as the value) once per device.
class TotalInvokationCounter final : public BaseAnalyticAction {
public:
    std::string counterPrefsKey = "SomeKey";
    std::vector<int> invokationRequiredGradation;
    int achievedCount = -1; // not loaded yet

    void Awake() override { Load(); }
    void Perform(const std::optional<std::string>& withValue) override;

    static void Declare(engine::Declaration<TotalInvokationCounter>& d);

private:
    void Load();
};

} // namespace Game::Analytics
