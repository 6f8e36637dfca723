/*
 * Hands analytics events on to its adapters. The first manager to wake with the privacy policy
 * accepted becomes the instance, outlives scene loads and settles its adapter list; a manager that
 * fails either condition removes itself. Start then reports the session, which is why the list is
 * filled in Awake.
 */
#include "src/services/analytics/AnalyticsManager.h"

#include "src/core/privacy/PrivacyPolicyManager.h"

#include "engine/core/TypeInfo.h"

namespace Game::Analytics {

void AnalyticsManager::Awake()
{
    using Velmor::Top::Common::PrivacyPolicy::PrivacyPolicyManager;
    // The policy is read only here, so accepting it later does not revive a refused manager:
    // another one has to wake before events can go out.
    if (instance || !PrivacyPolicyManager::PolicyAccepted()) {
        // Inactive at once, so its adapters never start a service.
        gameObject().SetActive(false);
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
    std::vector<engine::Ref<BaseAnalyticsAdapter>>& list = adapterList.Get();
    // A list that already has entries is kept as it is; only an empty one is filled from the
    // adapters on this object.
    if (list.empty())
        for (BaseAnalyticsAdapter* adapter : gameObject().GetComponents<BaseAnalyticsAdapter>())
            list.emplace_back(adapter);
}

void AnalyticsManager::Start()
{
    // Keeps a rejected copy from reporting a second session start.
    if (instance.Get() == this)
        SendEvent(AnalyticEventActionType::T, std::string(engine::EnumName(AnalyticValueName::Session)), "start");
}

void AnalyticsManager::SendEvent(const std::string& eventName, const std::string& valueName, const std::string& value)
{
    ForEachAdapter([&](BaseAnalyticsAdapter& a) { a.SendEvent(eventName, valueName, value); });
}

void AnalyticsManager::SendEvent(const std::string& eventName, const std::string& valueName, int value)
{
    ForEachAdapter([&](BaseAnalyticsAdapter& a) { a.SendEvent(eventName, valueName, value); });
}

void AnalyticsManager::SendEvent(const std::string& eventName)
{
    ForEachAdapter([&](BaseAnalyticsAdapter& a) { a.SendEvent(eventName); });
}

void AnalyticsManager::SendParameterizedEvent(AnalyticsEventName name, Parameters parameters)
{
    ForEachAdapter([&](BaseAnalyticsAdapter& a) { a.SendParameterizedEvent(name, parameters); });
}

void AnalyticsManager::SendParameterizedEvent(AnalyticsEventName name, const IAdaptableParameter& parameter)
{
    ForEachAdapter([&](BaseAnalyticsAdapter& a) { a.SendParameterizedEvent(name, parameter); });
}

void AnalyticsManager::SendIntEvent(const std::string& eventName, const std::string& valueName, int value)
{
    // The int argument selects the integer overload, so adapters receive a number and not its
    // text.
    SendEvent(eventName, valueName, value);
}

} // namespace Game::Analytics

ENGINE_REGISTER_TYPE(Game::Analytics::AnalyticsManager);
