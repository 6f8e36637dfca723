/*
 * Forwards purchase offers from any caller to one static callback, handing the follow-up action
 * over with them.
 */
#include "src/shop/WeaponDialogPanel.h"

namespace Game {

void WeaponDialogPanel::BuyWeaponSlot(GameItem& weaponSlot, std::function<void()> additionalAction)
{
    if (offer)
        offer(weaponSlot, std::move(additionalAction));
}

void WeaponDialogPanel::SetOffer(Offer value) { offer = std::move(value); }

} // namespace Game
