/*
 * Toggles the enabled state of mesh renderers across an object's hierarchy and leaves the active
 * state of the objects untouched.
 */
#include "src/camera/modes/TargetVisibility.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Character::Utils {

void SetMeshesVisible(engine::GameObject& root, bool visible)
{
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(visible);
}

} // namespace Game::Character::Utils
