#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Vehicle {

// The kinds of vehicle; also the values of the hero animator's integer "VehicleType".
ENGINE_ENUM(VehicleType,
    None = -1,
    Car = 0,
    Any = 1,
    Motorbike = 2,
    Bicycle = 3,
    Tank = 4,
    Copter = 5,
    Boat = 6,
    Plane = 7,
    Mech = 8
);

} // namespace Game::Vehicle
