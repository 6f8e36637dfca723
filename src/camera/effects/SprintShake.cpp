/*
 * Registers SprintShake with the engine; its behaviour comes from RotationShake.
 */
#include "src/camera/effects/SprintShake.h"

#include "engine/core/TypeInfo.h"

ENGINE_REGISTER_TYPE(Game::Character::CameraEffects::SprintShake);
