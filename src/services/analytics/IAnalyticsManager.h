#pragma once

#include "src/services/analytics/AdaptableParameter.h"
#include "src/services/analytics/AnalyticsTypes.h"

#include <span>
#include <string>

namespace Game::Analytics {

using Parameters = std::span<const IAdaptableParameter* const>;

// What raising code calls: a plain event of an action type (or its name), a value name and a value; a one-part
// event; or a named event with typed parameters.
class IAnalyticsManager {
public:
    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, const std::string& value) = 0;
    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, int value) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& valueName, int value) = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendParameterizedEvent(AnalyticsEventName name, Parameters parameters) = 0;
    virtual void SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter) = 0;

protected:
    ~IAnalyticsManager() = default;
};

} // namespace Game::Analytics
