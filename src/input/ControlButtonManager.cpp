/*
 * Ties the life of one virtual axis to the enabled time of the component and forwards values to
 * it.
 */
#include "src/input/ControlButtonManager.h"

namespace Game::GlobalComponent {

void ControlButtonManager::Declare(engine::Declaration<ControlButtonManager>& d)
{
    d.Field("AxisName", &ControlButtonManager::AxisName);
}

// Each enable builds a new axis from AxisName.
void ControlButtonManager::OnEnable() { VirtualAxis = std::make_unique<engine::VirtualAxis>(AxisName); }

void ControlButtonManager::OnDisable() { VirtualAxis.reset(); }

void ControlButtonManager::SetAxis(float value)
{
    if (VirtualAxis)
        VirtualAxis->Update(value);
}

ENGINE_REGISTER_TYPE(ControlButtonManager);

} // namespace Game::GlobalComponent
