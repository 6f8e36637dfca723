/*
 * Collects the helps of its object tree on waking and answers offers from that list: a kind that
 * is present gets an immediate refusal through the callback, a missing one throws.
 */
#include "src/services/HelpfullAdsManager.h"

#include "src/services/HelpfulAds.h"

#include "engine/core/Log.h"

#include <stdexcept>
#include <string>

namespace Game::Services {

HelpfullAdsManager* HelpfullAdsManager::Instance()
{
    // The log line does not end the call: the caller still gets null and must test for it, or ask
    // InstanceExists first.
    if (!instance)
        engine::Log::Error("HelpfullAdsManager is not initialized");
    return instance.Get();
}

void HelpfullAdsManager::Awake()
{
    instance = this;
    std::vector<HelpfulAds*> found;
    gameObject().GetComponentsInChildren(found, true);
    helps.assign(found.begin(), found.end());
}

void HelpfullAdsManager::OfferAssistance(HelpfullAdsType helpType, const std::function<void(bool)>& callback)
{
    bool provided = false;
    // A help destroyed since Awake leaves an empty reference, which does not count as provided.
    for (const engine::Ref<HelpfulAds>& help : helps)
        provided = provided || (help && help->HelpType() == helpType);
    // Thrown before the callback, which therefore hears nothing about a missing kind.
    if (!provided)
        throw std::runtime_error("HelpfullAds for " + std::string(engine::EnumName(helpType)) + " type not found!");
    if (callback)
        callback(false);
}

ENGINE_REGISTER_TYPE(Game::Services::HelpfullAdsManager);
ENGINE_REGISTER_TYPE(Game::Services::HelpfulAds);
ENGINE_REGISTER_TYPE(Game::Services::SecondBreathAds);
ENGINE_REGISTER_TYPE(Game::Services::TimeAds);
ENGINE_REGISTER_TYPE(Game::Services::AmmoAds);
ENGINE_REGISTER_TYPE(Game::Services::RessurectAds);

} // namespace Game::Services
