/*
 * Declares the configuration's two fields to the engine and looks up a camera's share of the far
 * distance by number.
 */
#include "src/camera/MultiCamerasConfig.h"

#include "engine/core/Log.h"

namespace Game::Character {

ENGINE_REGISTER_TYPE(Game::Character::MultiCamerasConfig);

float MultiCamerasConfig::GetFarClipPlan(int cameraNumber) const
{
    // Numbers start at 1, so camera 1 reads entry 0. The 0 returned on failure adds no length to
    // that camera's slice.
    if (cameraNumber < 1 || cameraNumber > static_cast<int>(camerasFarClipPlans.size())) {
        engine::Log::Error("Something wrong in MultiCamerasConfig");
        return 0.0f;
    }
    return camerasFarClipPlans[static_cast<std::size_t>(cameraNumber - 1)];
}

void MultiCamerasConfig::Declare(engine::Declaration<MultiCamerasConfig>& d)
{
    d.Field("CamerasNumber", &MultiCamerasConfig::CamerasNumber)
        .Field("camerasFarClipPlans", &MultiCamerasConfig::camerasFarClipPlans);
}

} // namespace Game::Character
