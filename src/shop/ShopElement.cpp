/*
 * Fills the shop's tiles and passes taps to the shop. OnPointerClick calls the virtual OnClick: a
 * category tab leads to ShopManager::ChangeCategory, an item tile to SelectItem. SetUP reads the
 * linked item, so GenerateUI sets GameItem before calling it.
 */
#include "src/shop/ShopElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/progress/GameItem.h"
#include "src/shop/SalesManager.h"
#include "src/shop/ShopManager.h"

#include <string>

namespace Game {

void ShopElement::SetUP()
{
    const Game::GameItem* item = GameItem.Get();
    if (!item)
        return;
    if (engine::ui::Image* icon = Icon.Get())
        icon->SetSprite(item->ShopVariables.ItemIcon);
    if (engine::ui::Text* label = Label.Get())
        label->SetText(ShopManager::ShopLabel(item->ShopVariables.Name));
}

void ShopElement::Declare(engine::Declaration<ShopElement>& d)
{
    d.Field("GameItem", &ShopElement::GameItem)
        .Field("Back", &ShopElement::Back)
        .Field("Icon", &ShopElement::Icon)
        .Field("Label", &ShopElement::Label);
}

void ShopCategory::OnClick()
{
    // With no shop in the scene a tap does nothing.
    if (ShopManager* shop = ShopManager::Instance())
        shop->ChangeCategory(*this);
}

void ShopCategory::SetUP()
{
    ShopElement::SetUP();
    // Shows the container, so GenerateUI hides it again after the call to let the tab start
    // closed.
    if (engine::GameObject* container = Container.Get())
        container->SetActive(true);
}

void ShopCategory::Declare(engine::Declaration<ShopCategory>& d)
{
    d.Inherit<ShopElement>().Field("Container", &ShopCategory::Container);
}

void ShopItem::OnClick()
{
    if (ShopManager* shop = ShopManager::Instance())
        shop->SelectItem(*this);
}

void ShopItem::SetUP()
{
    ShopElement::SetUP();
    std::string text;
    // The base SetUP returns quietly without an item, so the link is tested again here.
    const bool onSale = GameItem && SalesManager::GetSale(GameItem->ID, text) > 0;
    if (engine::GameObject* mark = SaleImage.Get())
        mark->SetActive(onSale);
    // Without a sale GetSale leaves the text as it is, still empty, so the label is not written.
    if (engine::ui::Text* label = SaleLabel.Get(); label && onSale)
        label->SetText(text);
}

void ShopItem::Declare(engine::Declaration<ShopItem>& d)
{
    d.Inherit<ShopElement>().Field("SaleImage", &ShopItem::SaleImage).Field("SaleLabel", &ShopItem::SaleLabel);
}

ENGINE_REGISTER_TYPE(Game::ShopElement);
ENGINE_REGISTER_TYPE(Game::ShopCategory);
ENGINE_REGISTER_TYPE(Game::ShopItem);

} // namespace Game
