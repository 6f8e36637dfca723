#pragma once

#include "engine/ui/Image.h"
#include "src/input/CharacterWidgets.h"
#include "src/input/VehicleControlPanel.h"

namespace Game::GlobalComponent {

// The walking-machine panel: look pad, stick, and the side-turn buttons of the big machine.
class MechControlPanel final : public VehicleControlPanel, public CharacterWidgets {
public:
    static void Declare(engine::Declaration<MechControlPanel>& d);
    // Throws NotInitializedException until a walking-machine panel has been created.
    static MechControlPanel& Instance();
    static bool Exists() { return static_cast<bool>(instance); }

    engine::Ref<engine::ui::Image> ReloadIndicator;
    engine::Ref<engine::GameObject> RotateRight;
    engine::Ref<engine::GameObject> RotateLeft;

    void Awake() override { instance = this; }
    void OnOpen() override;
    void OnClose() override;
    // Shows the side-turn buttons (the big machine has them).
    void EnableToSideRotationButtons();

private:
    void SetSideButtonsActive(bool active) const;

    static inline engine::Ref<MechControlPanel> instance;
};

} // namespace Game::GlobalComponent
