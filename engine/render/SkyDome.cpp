/*
 * Each LateUpdate moves the object to the main camera's position; without one it stays put.
 */
#include "engine/render/SkyDome.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void SkyDome::LateUpdate()
{
    if (const Camera* camera = Camera::Main())
        transform().SetPosition(camera->transform().Position());
}

} // namespace engine

ENGINE_REGISTER_TYPE(engine::SkyDome);
