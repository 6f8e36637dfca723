#pragma once

#include "engine/core/GameObject.h"
#include "src/input/ControlPanel.h"

namespace Game::GlobalComponent {

// A vehicle's panel with a get-out button that appears only once the get-in animation has played.
class VehicleControlPanel : public ControlPanel {
public:
    static void Declare(engine::Declaration<VehicleControlPanel>& d);

    engine::Ref<engine::GameObject> GetOutButton;
    float GetInAnimationLength = 0.0f;

    void ShowGetOutButton();

protected:
    // GetInAnimationLength seconds from opening.
    void ShowGetOutButtonLater();
    // Hides it and drops a pending show, so a panel opened again waits the whole animation.
    void HideGetOutButton();
};

} // namespace Game::GlobalComponent
