#pragma once

#include "src/core/ControlsType.h"
#include "src/core/VehicleType.h"

#include <string>

namespace Game::GlobalComponent {

// The game's one way to read the named virtual axes and buttons of the on-screen controls (combined with
// the desktop keys, mouse and controller of the same names; see engine::VirtualInput). An axis nobody
// registered reads 0; a button nobody registered reads unpressed and exists from then on.
class Controls {
public:
    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    // --- Control panels (through ControlsPanelManager::Instance()) ---
    // Shows the panel of `type`; throws std::out_of_range when no panel serves it.
    static void SetControlsByType(ControlsType type);
    // Shows the panel of `type` and, when it holds sub-panels, its sub-panel `subPanelIndex`.
    static void SetControlsSubPanel(ControlsType type, int subPanelIndex);
    // Shows the panel of a vehicle kind; kinds without controls of their own change nothing.
    static void SetControlsByVehicle(Vehicle::VehicleType type);
    // The panel serving a vehicle kind, or ControlsType::None.
    static ControlsType PanelForVehicle(Vehicle::VehicleType type);
};

} // namespace Game::GlobalComponent
