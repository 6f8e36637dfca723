#pragma once

#include "src/services/analytics/IAnalyticsManager.h"

#include "engine/core/GameObject.h"

namespace Game::Analytics {

// One analytics service as the manager sees it: the manager hands every call to each adapter on its object.
// The action-type forms send the type's member name through the text forms, which do nothing here.
class BaseAnalyticsAdapter : public engine::Component {
public:
    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, const std::string& value)
    {
        SendEvent(ActionTypeName(actionType), valueName, value);
    }
    virtual void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, int value)
    {
        SendEvent(ActionTypeName(actionType), valueName, value);
    }
    virtual void SendEvent(const std::string&, const std::string&, const std::string&) {}
    virtual void SendEvent(const std::string&, const std::string&, int) {}
    virtual void SendEvent(const std::string&) {}
    virtual void SendParameterizedEvent(AnalyticsEventName, Parameters) {}
    virtual void SendParameterizedEvent(AnalyticsEventName, const IAdaptableParameter&) {}

    static void Declare(engine::Declaration<BaseAnalyticsAdapter>&) {}
};

} // namespace Game::Analytics
