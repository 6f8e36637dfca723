/*
 * Binds gun points used in play to the scene's ShootinIKHandler, which places the hand only during
 * aiming.
 */
#include "src/character/ik/IKPointOnGun.h"

#include "src/character/ik/ShootinIKHandler.h"

#include "engine/core/GameObject.h"

namespace Game::Character::IK {

LeftHandIKHandler* IKPointOnGun::FindHandler() const { return engine::FindObjectOfType<ShootinIKHandler>(); }

ENGINE_REGISTER_TYPE(IKPointOnGun);

} // namespace Game::Character::IK
