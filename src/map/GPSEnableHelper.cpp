#include "src/map/GPSEnableHelper.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/map/GPSManager.h"

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

void GPSEnableHelper::Start()
{
    gpsManager = gameObject().GetComponent<GPSManager>();
    interactions = Character::PlayerInteractionsManager::Instance();
    if (!gpsManager || !interactions)
        SetEnabled(false);
}

void GPSEnableHelper::Update()
{
    GPSManager* gps = gpsManager.Get();
    const Character::PlayerInteractionsManager* player = interactions.Get();
    if (!gps || !player)
        return;
    if (player->inVehicle != inVehicle && player->LastVehicleHasGPS()) {
        gps->EnableGPS(player->inVehicle);
        inVehicle = player->inVehicle;
    }
}

} // namespace Game::MapStuff

ENGINE_REGISTER_TYPE(Game::MapStuff::GPSEnableHelper);
