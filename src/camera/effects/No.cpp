/*
 * Registers No with the engine; its behaviour comes from GestureEffect.
 */
#include "src/camera/effects/No.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::No);
