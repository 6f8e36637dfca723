/*
 * Decides whether a pass-through marker counts under the current camera mode, and declares its
 * mode list to the engine as a field.
 */
#include "src/camera/collision/IgnoreCollision.h"

#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace Game::Character::Collision {

bool IgnoreCollision::IsWorkingForCurrentCamera(std::optional<std::int32_t> currentModeType) const
{
    if (NeededCameraMods.empty())
        return true;
    // Without a current mode a non-empty list does not match, so such a marker has no effect.
    return currentModeType && std::ranges::find(NeededCameraMods, static_cast<Modes::Type>(*currentModeType)) !=
                                  NeededCameraMods.end();
}

void IgnoreCollision::Declare(engine::Declaration<IgnoreCollision>& d)
{
    d.Field("NeededCameraMods", &IgnoreCollision::NeededCameraMods);
}

} // namespace Game::Character::Collision

ENGINE_REGISTER_TYPE(Game::Character::Collision::IgnoreCollision);
