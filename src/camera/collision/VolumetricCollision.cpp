/*
 * Gathers hits from several rays arranged as a cone around the line from target to camera, then
 * lets Resolve judge them as one set. Process first rebuilds the rays from the settings, then
 * casts those that have a direction, so the nearest wall met by one of them decides the distance.
 */
#include "src/camera/collision/VolumetricCollision.h"

#include "src/camera/config/CollisionConfig.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace Game::Character::Collision {

namespace {

// Nudges the first four rays off their cone line, one toward each side of the world.
constexpr engine::Vector3 SegmentNudges[] = {engine::Vector3::Left(), engine::Vector3::Forward(),
                                            engine::Vector3::Right(), engine::Vector3::Back()};

} // namespace

VolumetricCollision::VolumetricCollision(CameraCollision& owner) : ViewCollision(owner)
{
    // A zero direction marks a ray as not set; Process skips it.
    for (engine::Ray& ray : rays)
        ray.direction = engine::Vector3::Zero();
}

ViewAnswer VolumetricCollision::Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance)
{
    const engine::Vector3 cameraPos = cameraTarget - cameraDir * distance;
    const engine::Vector3 side = engine::Vector3::Cross(cameraDir, engine::Vector3::Up());
    const engine::Vector2 coneRadius = Configuration().GetVector2("ConeRadius");
    // The cap keeps the index within the ray array whatever the setting holds.
    const int segments = std::min(static_cast<int>(ConfigFloat("ConeSegments")), maxRays);

    float rayLength = 0.0f;
    for (int i = 0; i < segments; ++i) {
        // Spreads the rays evenly about the view axis: three segments stand at 0, 120 and 240
        // degrees.
        const engine::Quaternion q = engine::Quaternion::AngleAxis(360.0f * static_cast<float>(i) / segments, cameraDir);
        const engine::Vector3 start = cameraTarget + q * (side * coneRadius.x);
        const engine::Vector3 end = cameraPos + q * (side * coneRadius.y);
        rays[i].origin = start;
        if (i < static_cast<int>(std::size(SegmentNudges)))
            rays[i].direction = (end - start + SegmentNudges[i]).Normalized();
        // Turning about the axis does not alter the length, so the last value fits every segment.
        rayLength = (end - start).Magnitude();
    }

    const float tolerance = ConfigFloat("RaycastTolerance");
    // The rays append to one list, so the previous call's hits must go first.
    hits.clear();
    for (const engine::Ray& ray : rays) {
        if (ray.direction == engine::Vector3::Zero())
            continue;
        // Each cast reuses the same small buffer; only its first `count` entries belong to this
        // ray.
        const int count = engine::Physics::RaycastNonAlloc(ray, currentHits, tolerance + rayLength);
        hits.insert(hits.end(), currentHits.begin(), currentHits.begin() + count);
    }
    // The offset is negative and so widens the stand-off: a tolerance of 0.5 gives 0.5 + 0.5 = 1,
    // and a hit at 3 yields 2.
    return Resolve(hits, tolerance - offset, distance);
}

} // namespace Game::Character::Collision
