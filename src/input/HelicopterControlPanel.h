#pragma once

#include "engine/ui/Image.h"
#include "src/input/CharacterWidgets.h"
#include "src/input/VehicleControlPanel.h"

namespace Game::Vehicle {

// The helicopter panel: look pad and stick; its get-out button waits for the fixed get-in animation.
class HelicopterControlPanel final : public GlobalComponent::VehicleControlPanel,
                                     public GlobalComponent::CharacterWidgets {
public:
    static constexpr float GetInAnimationLength = 5.0f;

    static void Declare(engine::Declaration<HelicopterControlPanel>& d);
    // Throws NotInitializedException until a helicopter panel has been created.
    static HelicopterControlPanel& Instance();

    engine::Ref<engine::ui::Image> ReloadIndicator;

    void Awake() override { instance = this; }
    void OnOpen() override;
    void OnClose() override;

protected:
    float GetOutButtonDelay() const override { return GetInAnimationLength; }

private:
    static inline engine::Ref<HelicopterControlPanel> instance;
};

} // namespace Game::Vehicle
