#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
class Transform;
} // namespace engine

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

class RoadMap;
struct RoadMapPoint;

// Drives a civilian traffic vehicle along the road map; pooled, below the vehicle it drives. Until it drives,
// it keeps the car braked at the start of its lane.
class TrafficDriver : public engine::Component {
public:
    // Takes the car at the start of `lane` of the link from `from` to `to`.
    void Init(RoadMap& map, engine::Rigidbody* body, engine::Transform* driverPosition, RoadMapPoint& from,
              RoadMapPoint& to, int lane);
    // Lets the car go: the traffic manager takes the driver back.
    void DeInit();
    // Hands the vehicle back to the traffic manager, which returns it to its pool.
    void DestroyVehicle();

    RoadMapPoint* FromPoint() const { return fromPoint; }
    RoadMapPoint* ToPoint() const { return toPoint; }
    int Lane() const { return lane; }

    static void Declare(engine::Declaration<TrafficDriver>&) {}

private:
    engine::Ref<Vehicle::DrivableVehicle> drivableVehicle;
    engine::Ref<engine::Rigidbody> rootBody;
    RoadMap* roadMap = nullptr;
    RoadMapPoint* fromPoint = nullptr;
    RoadMapPoint* toPoint = nullptr;
    int lane = 1;
};

} // namespace Game::Traffic
