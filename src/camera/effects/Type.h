#pragma once

#include "engine/core/EnumNames.h"

#include <cstdint>

namespace Game::Character::CameraEffects {

// The effects that can be created by value.
ENGINE_ENUM_OF(Type, std::int32_t,
    Explosion = 0,
    Stomp = 1,
    Earthquake = 2,
    Yes = 3,
    No = 4,
    FireKick = 5,
    SprintShake = 6
);

} // namespace Game::Character::CameraEffects
