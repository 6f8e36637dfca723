#pragma once

#include "src/services/analytics/BaseAnalyticsAdapter.h"
#include "src/services/analytics/BaseAnalyticsManager.h"

#include "src/core/PerRun.h"

#include <vector>

namespace Game::Analytics {

// The analytics manager of the run: kept across scene loads from the menu on, it hands every call to the
// adapters on its own object, in their order. It exists only once the privacy policy is accepted, so nothing
// is recorded before; a later copy removes its object. When it starts it sends the start of the run,
// T_Session_start.
class AnalyticsManager final : public BaseAnalyticsManager {
public:
    static const std::vector<engine::Ref<BaseAnalyticsAdapter>>& adapters() { return adapterList.Get(); }

    void Awake() override;
    void Start() override;

    using BaseAnalyticsManager::SendEvent;
    void SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value) override;
    void SendEvent(const std::string& eventName, const std::string& valueName, int value) override;
    void SendEvent(const std::string& eventName) override;
    void SendParameterizedEvent(AnalyticsEventName name, Parameters parameters) override;
    void SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter) override;
    void SendIntEvent(const std::string& eventName, const std::string& valueName, int value) override;

    static void Declare(engine::Declaration<AnalyticsManager>& d) { d.Inherit<BaseAnalyticsManager>(); }

private:
    template <typename Call>
    void ForEachAdapter(const Call& call)
    {
        for (const engine::Ref<BaseAnalyticsAdapter>& adapter : adapterList.Get())
            if (BaseAnalyticsAdapter* live = adapter.Get())
                call(*live);
    }

    static inline PerRun<std::vector<engine::Ref<BaseAnalyticsAdapter>>> adapterList{{}};
};

} // namespace Game::Analytics
