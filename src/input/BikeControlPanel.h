#pragma once

#include "src/input/ControlButtonManager.h"
#include "src/input/Joystick.h"
#include "src/input/VehicleControlPanel.h"

#include <vector>

namespace Game::GlobalComponent {

// The bicycle and motorcycle panel: its sticks and the pedal axis.
class BikeControlPanel final : public VehicleControlPanel {
public:
    static void Declare(engine::Declaration<BikeControlPanel>& d);

    std::vector<engine::Ref<Joystick>> Joysticks;
    engine::Ref<ControlButtonManager> ButtonManager;

    void OnOpen() override;
    void OnClose() override;

private:
    void SetWidgetsEnabled(bool enabled) const;
};

} // namespace Game::GlobalComponent
