#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <functional>

namespace engine::ui {
class Text;
}

namespace Game {

// The exchange panel the shop opens when the player cannot afford a money-priced item: it shows the money
// still missing, and after an exchange its button buys the item.
class ExtendedExchangeController : public engine::Component {
public:
    using ExtendedExchangeEvent = std::function<void()>;

    engine::Ref<engine::GameObject> m_ExtendedButton;
    engine::Ref<engine::ui::Text> m_OutCurrencyLabel; // the money missing

    // Costs below 1 are ignored.
    void SetTargetCost(int cost);
    int TargetCost() const { return m_targetCost; }
    void SetOnExchangeEvent(ExtendedExchangeEvent callback) { onExchangeEvent = std::move(callback); }
    // The extended button: runs the callback when one is set.
    void DoOnExchangeEvent();
    // The panel's close button.
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<ExtendedExchangeController>& d);

private:
    int m_targetCost = 0;
    ExtendedExchangeEvent onExchangeEvent;
};

} // namespace Game
