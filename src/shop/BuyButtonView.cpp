/*
 * Puts ready-made texts, sprites and colours on the widgets of a buy button, skipping a widget
 * that is not linked. ShopManager::ManageBuyButton does the formatting and calls the setters one
 * after another; Declare binds the widget fields to the names they are declared under.
 */
#include "src/shop/BuyButtonView.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

void BuyButtonView::SetIcon(const std::string& sprite)
{
    if (m_Icon)
        m_Icon->SetSprite(sprite);
}

void BuyButtonView::SetPrice(const std::string& price)
{
    if (m_PriceLabel)
        m_PriceLabel->SetText(price);
}

void BuyButtonView::SetPriceColor(const engine::Color& color)
{
    if (m_PriceLabel)
        m_PriceLabel->SetColor(color);
}

void BuyButtonView::SetCurrencyIcon(const std::string& sprite)
{
    if (m_CurrencyIcon)
        m_CurrencyIcon->SetSprite(sprite);
}

void BuyButtonView::SetCurrencyColor(const engine::Color& color)
{
    if (m_CurrencyIcon)
        m_CurrencyIcon->SetColor(color);
}

void BuyButtonView::SetStack(const std::string& stack)
{
    if (m_StackLabel)
        m_StackLabel->SetText(stack);
}

void BuyButtonView::SetActiveStack(bool active)
{
    // Switches the label's whole object, so its text stays and can be shown again; SetStack only
    // writes the text.
    if (m_StackLabel)
        m_StackLabel->gameObject().SetActive(active);
}

void BuyButtonView::Declare(engine::Declaration<BuyButtonView>& d)
{
    d.Field("m_Icon", &BuyButtonView::m_Icon)
        .Field("m_CurrencyIcon", &BuyButtonView::m_CurrencyIcon)
        .Field("m_StackLabel", &BuyButtonView::m_StackLabel)
        .Field("m_PriceLabel", &BuyButtonView::m_PriceLabel)
        .Field("m_Button", &BuyButtonView::m_Button);
}

ENGINE_REGISTER_TYPE(Game::BuyButtonView);

} // namespace Game
