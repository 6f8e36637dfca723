#pragma once

#include "src/services/HelpfullAdsType.h"

#include "engine/core/GameObject.h"

#include <functional>
#include <vector>

namespace Game::Services {

class HelpfulAds;

// Offers help in return for watching a rewarded advert. The desktop game has no advertising service, so no
// advert is ever ready and every offer is answered "no" at once; the helps the scene provides are still
// checked, so an offer of a kind the scene lacks is reported as the set-up fault it is.
class HelpfullAdsManager : public engine::Component {
public:
    // The registered manager; logs "HelpfullAdsManager is not initialized" and gives none when there is none.
    static HelpfullAdsManager* Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Offers help of `helpType`; `callback` (may be empty) hears whether it was given, which without an
    // advert to show is "no", at once. Throws
    // std::runtime_error "HelpfullAds for <type> type not found!" when no help of that kind is on the manager.
    void OfferAssistance(HelpfullAdsType helpType, const std::function<void(bool)>& callback);

    void Awake() override;

    static void Declare(engine::Declaration<HelpfullAdsManager>&) {}

private:
    static inline engine::Ref<HelpfullAdsManager> instance;
    // The helps on the manager's object and below it, found when it wakes.
    std::vector<engine::Ref<HelpfulAds>> helps;
};

} // namespace Game::Services
