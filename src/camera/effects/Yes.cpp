/*
 * Registers Yes with the engine; its behaviour comes from GestureEffect.
 */
#include "src/camera/effects/Yes.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::Yes);
