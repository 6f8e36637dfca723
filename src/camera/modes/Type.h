#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <string_view>

namespace Game::Character::Modes {

// The kinds of camera mode; the camera manager holds at most one mode of each.
ENGINE_ENUM_OF(Type, std::int32_t,
    ThirdPerson = 0,
    ThirdPersonVehicle = 1,
    RTS = 2,
    RPG = 3,
    LookAt = 4,
    Orbit = 5,
    Dead = 6,
    FPS = 7,
    Debug = 8,
    None = 9,
    Shop = 10,
    Fly = 11,
    ThirdPersonBig = 12
);

// The enumerator's name ("ThirdPerson"), or its number for a value outside the enumeration.
std::string TypeName(Type type);

} // namespace Game::Character::Modes
