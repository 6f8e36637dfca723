/*
 * Turns the rig to the look point once at Init and adds no per-frame placing of its own to the
 * base steps.
 */
#include "src/camera/modes/EmptyCameraMode.h"

#include "src/camera/MultiCamera.h"
#include "src/camera/config/EmptyConfig.h"

#include "engine/core/TypeInfo.h"

namespace Game::Character::Modes {

void EmptyCameraMode::Init()
{
    CameraMode::Init();
    if (RigCamera)
        RigTransform().LookAt(cameraTarget);
    config = GetComponent<Config::EmptyConfig>();
}

} // namespace Game::Character::Modes

ENGINE_REGISTER_TYPE(Game::Character::Modes::EmptyCameraMode);
