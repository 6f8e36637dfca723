#include "src/traffic/TrafficDriver.h"

#include "src/traffic/TrafficManager.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Traffic {

void TrafficDriver::Init(RoadMap& map, engine::Rigidbody* body, engine::Transform*, RoadMapPoint& from,
                         RoadMapPoint& to, int laneNumber)
{
    roadMap = &map;
    rootBody = body;
    fromPoint = &from;
    toPoint = &to;
    lane = laneNumber;
    drivableVehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>(true);
    if (drivableVehicle)
        drivableVehicle->StopVehicle();
}

void TrafficDriver::DeInit()
{
    roadMap = nullptr;
    fromPoint = toPoint = nullptr;
    rootBody = nullptr;
    drivableVehicle = nullptr;
}

void TrafficDriver::DestroyVehicle()
{
    if (!drivableVehicle)
        drivableVehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>(true);
    TrafficManager::Instance().TrafficVehicleOutOfRange(drivableVehicle.Get(), this);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficDriver);
