/*
 * Logs failed assertions and finds the middle of an object from its mesh renderers.
 */
#include "src/camera/Debug.h"

#include "engine/render/MeshRenderer.h"

namespace Game::Character::Utils {

void Debug::Assert(bool condition, const std::string& message)
{
    if (!condition)
        engine::Log::Error("Assert! " + message);
}

engine::Vector3 Debug::GetCentroid(const engine::GameObject* obj)
{
    if (!obj)
        return engine::Vector3::Zero();
    const auto renderers = obj->GetComponentsInChildren<engine::MeshRenderer>();
    if (renderers.empty())
        return obj->transform().Position();
    engine::Vector3 sum = engine::Vector3::Zero();
    // Each renderer counts equally, whatever its size: centres at x = 0, 0 and 6 average to x = 2.
    for (const engine::MeshRenderer* renderer : renderers)
        sum += renderer->WorldBounds().center;
    return sum / static_cast<float>(renderers.size());
}

} // namespace Game::Character::Utils
