/*
 * Registers the fade marker, which has no behaviour of its own.
 */
#include "src/camera/collision/TransparentCollision.h"

#include "engine/core/TypeInfo.h"
#include "engine/core/TypeOf.h"

ENGINE_REGISTER_TYPE(Game::Character::Collision::TransparentCollision);
