/*
 * Turns a rope hit into a launch toward the hero. Push combines the distance curve, the direction
 * to the hit point and a lift that does not depend on distance.
 */
#include "src/character/abilities/RopeDragAbility.h"

#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace Game::Character::Abilities {

using engine::Vector3;

// At 10 m this is 10 - 1 - 1 = 8. The result is zero below about 1.01 m and beyond about 98.99 m.
float RopeDragAbility::ForceScale(float distance) { return std::max(0.0f, distance - 0.01f * distance * distance - 1.0f); }

float RopeDragAbility::TargetDistance(const engine::RaycastHit& hit, const engine::Rigidbody& source)
{
    return Vector3::Distance(source.Position(), hit.point);
}

Vector3 RopeDragAbility::TargetDirection(const engine::RaycastHit& hit, const engine::Rigidbody& source)
{
    return (hit.point - source.Position()).Normalized();
}

Vector3 RopeDragAbility::MovingTargetOffset(const engine::RaycastHit& hit)
{
    const engine::Transform* t = hit.transform();
    return t ? hit.point - t->Position() : Vector3::Zero();
}

void RopeDragAbility::Push(engine::Rigidbody& body, float directionMultiplier, float upMultiplier, const Vector3& offset,
                           const engine::RaycastHit& hit, const engine::Rigidbody& source)
{
    body.SetVelocity(Vector3::Zero());
    // TargetDirection runs from the hero to the hit, so the minus makes it a pull. For a level hit
    // 10 m away with both multipliers at 1, the body gets 8 m/s toward the hero and 5 m/s up,
    // whatever its mass, because VelocityChange ignores mass.
    const Vector3 pull = TargetDirection(hit, source) * -(ForceScale(TargetDistance(hit, source)) * directionMultiplier) +
                         Vector3::Up() * (DragVerticalSpeedComponent * upMultiplier);
    body.AddForceAtPosition(pull, body.Position() + offset, engine::ForceMode::VelocityChange);
}

} // namespace Game::Character::Abilities
