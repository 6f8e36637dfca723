#pragma once

#include "src/vehicles/DrivableVehicle.h"

namespace Game::Vehicle {

// A car: its template says whether the hero climbs in and out with an animation; nobody gets into one that
// has sunk.
class DrivableCar : public DrivableVehicle {
public:
    bool HasEnterAnim = true;
    bool HasExitAnim = true;

    VehicleType GetVehicleType() const override { return VehicleType::Car; }
    bool HasEnterAnimation() const override { return HasEnterAnim; }
    bool HasExitAnimation() const override { return HasExitAnim; }
    bool IsAbleToEnter() const override { return DrivableVehicle::IsAbleToEnter() && !DeepInWater; }

    static void Declare(engine::Declaration<DrivableCar>& d);
};

} // namespace Game::Vehicle
