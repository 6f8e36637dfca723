/*
 * Static front that hands named axis and button reads to the virtual input layer and panel
 * requests to the panel manager, keeping no state of its own. A vehicle request is first mapped to
 * a controls type and then follows the same path as a direct one. Panel requests need a manager in
 * the scene, because Instance() throws without one; the reads never touch it.
 */
#include "src/input/Controls.h"

#include "engine/input/VirtualInput.h"
#include "src/input/ControlsPanelManager.h"

namespace Game::GlobalComponent {

float Controls::GetAxis(const std::string& name) { return engine::VirtualInput::GetAxis(name); }

bool Controls::GetButton(const std::string& name) { return engine::VirtualInput::GetButton(name); }

bool Controls::GetButtonDown(const std::string& name) { return engine::VirtualInput::GetButtonDown(name); }

bool Controls::GetButtonUp(const std::string& name) { return engine::VirtualInput::GetButtonUp(name); }

// --- Control panels ---

void Controls::SetControlsByType(ControlsType type) { ControlsPanelManager::Instance().SwitchPanel(type); }

void Controls::SetControlsSubPanel(ControlsType type, int subPanelIndex)
{
    ControlsPanelManager::Instance().SwitchSubPanel(type, subPanelIndex);
}

ControlsType Controls::PanelForVehicle(Vehicle::VehicleType type)
{
    using Vehicle::VehicleType;
    switch (type) {
    case VehicleType::Car: return ControlsType::Car;
    case VehicleType::Motorbike: return ControlsType::Moto;
    case VehicleType::Bicycle: return ControlsType::Bike;
    case VehicleType::Tank: return ControlsType::Tank;
    case VehicleType::Copter: return ControlsType::Copter;
    case VehicleType::Mech: return ControlsType::Mech;
    default: return ControlsType::None;
    }
}

void Controls::SetControlsByVehicle(Vehicle::VehicleType type)
{
    const ControlsType panel = PanelForVehicle(type);
    // None is stopped here because the manager throws for a type that has no panel. The panel
    // already open then stays.
    if (panel != ControlsType::None)
        SetControlsByType(panel);
}

} // namespace Game::GlobalComponent
