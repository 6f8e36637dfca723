/*
 * Watches the player each frame and hands the GPS manager on the same object his in-vehicle state
 * when it changes.
 */
#include "src/map/GPSEnableHelper.h"

#include "src/core/PlayerPresence.h"
#include "src/map/GPSManager.h"

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

void GPSEnableHelper::Start()
{
    gpsManager = gameObject().GetComponent<GPSManager>();
    if (!gpsManager || !IPlayerPosition::Current())
        SetEnabled(false);
}

void GPSEnableHelper::Update()
{
    GPSManager* gps = gpsManager.Get();
    const IPlayerPosition* player = IPlayerPosition::Current();
    if (!gps || !player)
        return;
    // inVehicle moves only together with the call, so a change refused here stays pending and is
    // tested again next frame.
    if (player->PlayerInVehicle() != inVehicle && player->LastVehicleHasGPS()) {
        gps->EnableGPS(player->PlayerInVehicle());
        inVehicle = player->PlayerInVehicle();
    }
}

} // namespace Game::MapStuff

ENGINE_REGISTER_TYPE(Game::MapStuff::GPSEnableHelper);
