/*
 * Switches objects, their renderers or their colliders on and off, and destroys objects with a
 * guard for assets. Every function tests its pointer first, so callers can pass an optional object
 * as it is.
 */
#include "src/camera/ObjectUtils.h"

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Character::Utils {

void ObjectUtils::SetVisible(engine::GameObject* obj, bool status, bool includeInactive)
{
    if (!obj)
        return;
    // Only the renderers are switched; the active state of the objects stays as it was.
    for (engine::MeshRenderer* renderer : obj->GetComponentsInChildren<engine::MeshRenderer>(includeInactive))
        renderer->SetEnabled(status);
}

bool ObjectUtils::IsActive(const engine::GameObject* obj) { return obj && obj->ActiveSelf(); }

void ObjectUtils::SetActive(engine::GameObject* obj, bool status)
{
    if (obj)
        obj->SetActive(status);
}

// Each level copies its own child list and finishes the whole subtree before switching the object
// itself; an object without children ends the recursion.
void ObjectUtils::SetActiveRecursively(engine::GameObject* obj, bool status)
{
    if (!obj)
        return;
    // A copy: switching a child on may wake components that change the hierarchy.
    const std::vector<engine::Transform*> children = obj->transform().Children();
    for (engine::Transform* child : children)
        SetActiveRecursively(&child->gameObject(), status);
    obj->SetActive(status);
}

void ObjectUtils::EnableCollider(engine::GameObject* obj, bool status)
{
    if (!obj)
        return;
    for (engine::Collider* collider : obj->GetComponentsInChildren<engine::Collider>())
        collider->SetEnabled(status);
}

void ObjectUtils::Destroy(engine::Object* obj, bool allowDestroyingAssets)
{
    if (!obj)
        return;
    // The cast goes by run-time type, so an asset passed as a plain Object is still recognised,
    // while anything else gives null and goes on to be destroyed.
    if (const auto* asset = dynamic_cast<const engine::Asset*>(obj); asset && !allowDestroyingAssets) {
        engine::Log::Error("the asset \"{}\" is kept: destroying assets was not allowed", asset->Path());
        return;
    }
    engine::Object::Destroy(obj);
}

} // namespace Game::Character::Utils
