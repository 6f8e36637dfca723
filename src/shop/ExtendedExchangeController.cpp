/*
 * Runs the panel that tells the player how much money is missing for an item.
 * ShopManager::ActivateMoneyPanel shows it, then sets the cost and the callback that buys the
 * item; OnDisable drops both, so they have to be set again at each opening.
 */
#include "src/shop/ExtendedExchangeController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "src/core/StringsUtility.h"
#include "src/shop/ShopManager.h"

namespace Game {

void ExtendedExchangeController::SetTargetCost(int cost)
{
    // A refused cost leaves the former number and label in place.
    if (cost < 1)
        return;
    m_targetCost = cost;
    if (m_OutCurrencyLabel)
        m_OutCurrencyLabel->SetText(StringsUtility::FormatNumber(cost));
}

void ExtendedExchangeController::DoOnExchangeEvent()
{
    if (onExchangeEvent)
        onExchangeEvent();
}

void ExtendedExchangeController::Close()
{
    // Going through the shop also refreshes the buy and equip buttons; without a shop the panel
    // just hides itself.
    if (ShopManager* shop = ShopManager::Instance())
        shop->ActivateMoneyPanel(false, nullptr);
    else
        gameObject().SetActive(false);
}

// The exchange itself comes with the gems' exchange rates; until then nothing can be exchanged here, so the
// exchange-and-buy button stays hidden.
void ExtendedExchangeController::OnEnable()
{
    if (m_ExtendedButton)
        m_ExtendedButton->SetActive(false);
}

void ExtendedExchangeController::OnDisable()
{
    m_targetCost = 0;
    // Otherwise the button could still buy the item of an earlier opening.
    onExchangeEvent = nullptr;
    if (m_ExtendedButton)
        m_ExtendedButton->SetActive(false);
}

void ExtendedExchangeController::Declare(engine::Declaration<ExtendedExchangeController>& d)
{
    d.Field("m_ExtendedButton", &ExtendedExchangeController::m_ExtendedButton)
        .Field("m_OutCurrencyLabel", &ExtendedExchangeController::m_OutCurrencyLabel)
        .Operation("DoOnExchangeEvent", &ExtendedExchangeController::DoOnExchangeEvent)
        .Operation("Close", &ExtendedExchangeController::Close);
}

ENGINE_REGISTER_TYPE(Game::ExtendedExchangeController);

} // namespace Game
