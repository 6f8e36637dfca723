#pragma once

#include "engine/core/Component.h"

namespace Game::Character::Collision {

// Marks an object that is faded out, not avoided, when it stands between the camera and its target.
class TransparentCollision : public engine::Component {};

} // namespace Game::Character::Collision
