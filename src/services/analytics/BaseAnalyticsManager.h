#pragma once

#include "src/services/analytics/IAnalyticsManager.h"

#include "engine/core/GameObject.h"

namespace Game::Analytics {

// The analytics manager as raising code reaches it, through `Instance`. The action-type forms send the
// type's member name through the text forms; the other operations do nothing here.
class BaseAnalyticsManager : public engine::Component, public IAnalyticsManager {
public:
    // The manager of this run; none before it exists (before the privacy policy is accepted).
    static IAnalyticsManager* Instance() { return instance.Get(); }

    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, const std::string& value) override
    {
        SendEvent(ActionTypeName(actionType), valueName, value);
    }
    void SendEvent(AnalyticEventActionType actionType, const std::string& valueName, int value) override
    {
        SendEvent(ActionTypeName(actionType), valueName, value);
    }
    void SendEvent(const std::string&, const std::string&, const std::string&) override {}
    void SendEvent(const std::string&, const std::string&, int) override {}
    void SendEvent(const std::string&) override {}
    void SendParameterizedEvent(AnalyticsEventName, Parameters) override {}
    void SendParameterizedEvent(AnalyticsEventName, const IAdaptableParameter&) override {}
    virtual void SendIntEvent(const std::string&, const std::string&, int) {}

    static void Declare(engine::Declaration<BaseAnalyticsManager>&) {}

protected:
    static inline engine::Ref<BaseAnalyticsManager> instance;
};

} // namespace Game::Analytics
