#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Vehicle {

// The vehicle models; None stands for any model.
ENGINE_ENUM(VehicleList,
    None = 0,
    CityCar = 1,
    Bicycle = 2,
    Motorbike = 3,
    MechBigfoot = 4,
    MechSpider = 5
);

} // namespace Game::Vehicle
