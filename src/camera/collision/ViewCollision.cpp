/*
 * Turns raw cast hits into a camera distance, the step shared by the collision strategies. A
 * strategy fills a hit buffer and passes it to Resolve, which asks the owner for the class of each
 * hit, takes the distance from the nearest wall and reports transparent objects back to the owner
 * for fading. Settings are read through the owner's configuration at each call, so changed values
 * apply from the next one.
 */
#include "src/camera/collision/ViewCollision.h"

#include "src/camera/collision/CameraCollision.h"
#include "src/camera/collision/IgnoreCollision.h"
#include "src/camera/collision/TransparentCollision.h"
#include "src/camera/config/CollisionConfig.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace Game::Character::Collision {

ViewCollision::ViewCollision(CameraCollision& owner) : owner(owner) { hits.reserve(HitRoom); }

// The order of the tests sets the priority: a trigger stays a trigger whatever its markers, and an
// object marked both ignored and transparent is ignored, so it is not faded.
CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider, const std::string& ignoreTag,
                                                const std::string& transparentTag,
                                                std::optional<std::int32_t> currentModeType)
{
    if (collider.IsTrigger())
        return CollisionClass::Trigger;
    const engine::GameObject& object = collider.gameObject();
    const auto* ignore = object.GetComponent<IgnoreCollision>();
    // Markers count whether enabled or not, the ignoring one as the transparency one.
    if ((ignore && ignore->IsWorkingForCurrentCamera(currentModeType)) || object.CompareTag(ignoreTag))
        return CollisionClass::Ignore;
    if (object.GetComponent<TransparentCollision>() || object.CompareTag(transparentTag))
        return CollisionClass::IgnoreTransparent;
    return CollisionClass::Collision;
}

void ViewCollision::UpdateTransparency(const engine::Collider& collider) const
{
    owner.UpdateTransparency(collider.gameObject());
}

Config::CollisionConfig& ViewCollision::Configuration() const { return owner.Configuration(); }

float ViewCollision::ConfigFloat(const char* key) const { return Configuration().GetFloat(key); }

ViewAnswer ViewCollision::Resolve(std::span<engine::RaycastHit> hits, float standOff, float distance) const
{
    // The loop below relies on this order to take the first blocking hit as the nearest.
    std::ranges::sort(hits, {}, &engine::RaycastHit::distance);
    float answer = distance;
    float wall = distance;
    bool blocked = false;
    for (const engine::RaycastHit& hit : hits) {
        switch (owner.GetCollisionClass(*hit.collider)) {
        case CollisionClass::Collision:
            // Later walls change nothing, but the loop runs on, so transparent objects behind the
            // first wall are faded too.
            if (!blocked) {
                answer = hit.distance - standOff;
                wall = hit.distance - WallClearance;
                blocked = true;
            }
            break;
        case CollisionClass::IgnoreTransparent:
            UpdateTransparency(*hit.collider);
            break;
        case CollisionClass::Trigger:
        case CollisionClass::Ignore:
            break;
        }
    }
    // With "MinDistance" 0.5, stand-off 0.5 and distance 4, a wall at 3 gives 2.5 for both
    // results. A wall at 0.3 gives -0.2, raised to 0.5, while the clear distance stays at 0.3 -
    // 0.1 = 0.2.
    answer = engine::Mathf::Clamp(answer, ConfigFloat("MinDistance"), distance);
    return {answer, engine::Mathf::Clamp(wall, 0.0f, answer)};
}

} // namespace Game::Character::Collision
