#include "src/tools/SkyDome.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Game::Tools {

void SkyDome::LateUpdate()
{
    if (const engine::Camera* camera = engine::Camera::Main())
        transform().SetPosition(camera->transform().Position());
}

} // namespace Game::Tools

ENGINE_REGISTER_TYPE(Game::Tools::SkyDome);
