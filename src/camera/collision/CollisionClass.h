#pragma once

#include <cstdint>

namespace Game::Character::Collision {

// How the view collision treats a collider between the camera and its target.
enum class CollisionClass : std::int32_t {
    Collision = 0,         // blocks the camera
    Trigger = 1,           // never blocks
    Ignore = 2,            // never blocks
    IgnoreTransparent = 3, // never blocks, is faded out instead
};

} // namespace Game::Character::Collision
