#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"

#include <string>

namespace engine::ui {
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace Game {

// A buy button of the shop: the item's icon, the price with its currency and, for stacks, what one purchase
// adds. Each setter writes one widget.
class BuyButtonView : public engine::Component {
public:
    engine::Ref<engine::ui::Image> m_Icon;
    engine::Ref<engine::ui::Image> m_CurrencyIcon;
    engine::Ref<engine::ui::Text> m_StackLabel;
    engine::Ref<engine::ui::Text> m_PriceLabel;
    engine::Ref<engine::ui::Button> m_Button;

    void SetIcon(const std::string& sprite);
    void SetPrice(const std::string& price);
    void SetPriceColor(const engine::Color& color);
    void SetCurrencyIcon(const std::string& sprite);
    void SetCurrencyColor(const engine::Color& color);
    void SetStack(const std::string& stack);
    void SetActiveStack(bool active);

    static void Declare(engine::Declaration<BuyButtonView>& d);
};

} // namespace Game
