#pragma once

#include "engine/core/Object.h"

#include <cstdint>

namespace Game {

// An engine object id as a hash key: slot and generation, so a destroyed object's key never comes back.
inline std::uint64_t ObjectKey(engine::ObjectId id)
{
    return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

} // namespace Game
