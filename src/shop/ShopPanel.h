#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game {

// The shop's screen over the city: opened from the HUD's shop button, closed by its own. The game waits while
// it is open, and the shop hears the screen come and go.
class ShopPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> Screen;

    void Open();
    void Close();
    // The HUD's shop button and key: opens the screen, or closes it when it is open.
    void Toggle();

    static void Declare(engine::Declaration<ShopPanel>& d);
};

} // namespace Game
