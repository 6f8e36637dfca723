#pragma once

#include "engine/ui/Image.h"
#include "src/input/VehicleControlPanel.h"

namespace Game::GlobalComponent {

// The tank panel; the tank's gun fills its reload indicator through the instance.
class TankControlPanel final : public VehicleControlPanel {
public:
    static void Declare(engine::Declaration<TankControlPanel>& d);
    // Throws NotInitializedException until a tank panel has been created.
    static TankControlPanel& Instance();
    static bool Exists() { return static_cast<bool>(instance); }

    engine::Ref<engine::ui::Image> ReloadIndicator;

    void Awake() override { instance = this; }
    void OnOpen() override { ShowGetOutButtonLater(); }
    void OnClose() override { HideGetOutButton(); }

private:
    static inline engine::Ref<TankControlPanel> instance;
};

} // namespace Game::GlobalComponent
