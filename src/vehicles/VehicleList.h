#pragma once

#include "engine/core/EnumNames.h"

namespace Game::Vehicle {

// The vehicle models; None stands for any model.
enum class VehicleList {
    None = 0,
    CityCar = 1,
};
ENGINE_ENUM_NAMES(VehicleList, None, CityCar);

} // namespace Game::Vehicle
