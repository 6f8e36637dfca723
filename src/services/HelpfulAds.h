/*
 * Defines the helps that can sit on the ads manager's object or below it, told apart by the type
 * each returns from HelpType. The manager gathers them when it wakes and searches them for the
 * type asked for, so placing the component is what makes its kind available.
 */
#pragma once

#include "src/services/HelpfullAdsType.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <string>

namespace Game::Services {

// One help the ads manager can offer; the kinds below name what they help with.
class HelpfulAds : public engine::Component {
public:
    // Shown in the offer.
    std::string Message;

    // The plain base answers None, so it cannot satisfy an offer of a specific kind.
    virtual HelpfullAdsType HelpType() const { return HelpfullAdsType::None; }

    static void Declare(engine::Declaration<HelpfulAds>& d) { d.Field("Message", &HelpfulAds::Message); }
};

class SecondBreathAds final : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Stamina; }
    // Inherit takes over the base's declared fields, so Message can be set on this kind too; the
    // kinds below do the same.
    static void Declare(engine::Declaration<SecondBreathAds>& d) { d.Inherit<HelpfulAds>(); }
};

class TimeAds final : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Time; }
    static void Declare(engine::Declaration<TimeAds>& d) { d.Inherit<HelpfulAds>(); }
};

class AmmoAds final : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ammo; }
    static void Declare(engine::Declaration<AmmoAds>& d) { d.Inherit<HelpfulAds>(); }
};

class RessurectAds final : public HelpfulAds {
public:
    HelpfullAdsType HelpType() const override { return HelpfullAdsType::Ressurect; }
    static void Declare(engine::Declaration<RessurectAds>& d) { d.Inherit<HelpfulAds>(); }
};

} // namespace Game::Services
