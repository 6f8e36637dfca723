#pragma once

#include "engine/core/GameObject.h"

namespace Game::Vehicle {

class DriverStatus;
class VehicleStatus;

// The root component of every vehicle the hero can drive; so far who drives it and its damageable part.
class DrivableVehicle : public engine::Component {
public:
    engine::Ref<DriverStatus> CurrentDriver;
    // Whether the driver can be hit through the vehicle.
    bool DriverIsVulnerable = true;

    // Marks the body as an obstacle for the hero's walk to another vehicle; false when it is one already.
    // The walk's path search reads the mark until there is a navigation mesh to carve.
    virtual bool AddObstacle();
    virtual void RemoveObstacle() { hasObstacle = false; }
    bool HasObstacle() const { return hasObstacle; }

    // The vehicle's damageable part, among its children; none without one.
    VehicleStatus* GetVehicleStatus() const;

    static void Declare(engine::Declaration<DrivableVehicle>& d);

private:
    bool hasObstacle = false;
};

} // namespace Game::Vehicle
