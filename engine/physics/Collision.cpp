/*
 * Finds a contact's game object through the other collider, which must be set.
 */
#include "engine/physics/Collision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

GameObject& Collision::gameObject() const { return collider->gameObject(); }

} // namespace engine
