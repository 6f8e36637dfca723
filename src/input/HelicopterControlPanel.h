#pragma once

#include "engine/ui/Image.h"
#include "src/input/CharacterWidgets.h"
#include "src/input/VehicleControlPanel.h"

namespace Game::Vehicle {

// The helicopter panel: look pad and stick; its get-out button waits for the get-in animation, 5 s unless the
// template says otherwise.
class HelicopterControlPanel final : public GlobalComponent::VehicleControlPanel,
                                     public GlobalComponent::CharacterWidgets {
public:
    static constexpr float DefaultGetInAnimationLength = 5.0f;

    HelicopterControlPanel() { GetInAnimationLength = DefaultGetInAnimationLength; }

    static void Declare(engine::Declaration<HelicopterControlPanel>& d);
    // Throws NotInitializedException until a helicopter panel has been created.
    static HelicopterControlPanel& Instance();
    static bool Exists() { return static_cast<bool>(instance); }

    engine::Ref<engine::ui::Image> ReloadIndicator;

    void Awake() override { instance = this; }
    void OnOpen() override;
    void OnClose() override;

private:
    static inline engine::Ref<HelicopterControlPanel> instance;
};

} // namespace Game::Vehicle
