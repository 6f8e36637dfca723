/*
 * Gives access to the one registered tank panel and declares its reload indicator.
 */
#include "src/input/TankControlPanel.h"

#include "src/core/NotInitializedException.h"

namespace Game::GlobalComponent {

void TankControlPanel::Declare(engine::Declaration<TankControlPanel>& d)
{
    d.Inherit<VehicleControlPanel>().Field("ReloadIndicator", &TankControlPanel::ReloadIndicator);
}

TankControlPanel& TankControlPanel::Instance()
{
    // Awake sets the reference, so callers that may run earlier should ask Exists() first.
    if (!instance)
        throw NotInitializedException("TankControlPanel");
    return *instance;
}

ENGINE_REGISTER_TYPE(TankControlPanel);

} // namespace Game::GlobalComponent
