#pragma once

#include "engine/core/EnumNames.h"

namespace Game::GlobalComponent {

// The control schemes; each on-screen control panel serves one.
ENGINE_ENUM(ControlsType,
    None = 0,
    Any = 1,
    Character = 2,
    OnFoot = 3,
    OnFly = 4,
    Car = 5,
    Tank = 6,
    Moto = 7,
    Bike = 8,
    Boat = 9,
    Copter = 10,
    Plane = 11,
    Mech = 12,
    CharacterIndoor = 13
);

} // namespace Game::GlobalComponent
