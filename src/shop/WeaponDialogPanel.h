#pragma once

#include <functional>

namespace Game {

class GameItem;

// The shop's purchase offers made from outside the shop. The shop's dialog installs the offer it shows; until
// it does, nothing is offered and nothing is bought.
class WeaponDialogPanel {
public:
    using Offer = std::function<void(GameItem& weaponSlot, std::function<void()> afterPurchase)>;

    // Offers the slot's item for sale; `additionalAction` runs only after it was bought.
    static void BuyWeaponSlot(GameItem& weaponSlot, std::function<void()> additionalAction);
    // The dialog that shows the offers; none removes it.
    static void SetOffer(Offer offer);

private:
    static inline Offer offer;
};

} // namespace Game
