/*
 * Moves a strip as a chain of points by Verlet steps: velocity is not stored, only implied by the
 * gap between points and previous. Hang makes both equal, so the strip starts at rest. LateUpdate
 * then works from the top down, and Layout poses the segments from the result.
 */
#include "engine/physics/Cloth.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"
#include "engine/physics/Physics.h"

namespace engine {

void Cloth::OnEnable() { Hang(); }

void Cloth::Hang()
{
    points.resize(segments.size() + 1);
    const Vector3 top = transform().Position();
    // With a segmentLength of 0.2, point 3 starts 0.6 below the top.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = top + Vector3::Down() * (segmentLength * static_cast<float>(i));
    previous = points;
    Layout();
}

void Cloth::LateUpdate()
{
    const float dt = Time::DeltaTime();
    // Resizing segments stops the motion until Hang runs again, since n segments need n + 1
    // points.
    if (dt <= 0.0f || points.size() != segments.size() + 1)
        return;
    const Vector3 fall = Physics::Gravity() * (dt * dt);
    const Vector3 front = transform().Forward();
    points[0] = previous[0] = transform().Position();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vector3 moved = points[i] + (points[i] - previous[i]) * (1.0f - damping) + fall;
        // Stored before the corrections below, so their shift counts as velocity next frame.
        previous[i] = points[i];
        // Held at its length from the point above (which is already in place), then kept behind the front.
        Vector3 at = points[i - 1] + (moved - points[i - 1]).Normalized() * segmentLength;
        if (const float ahead = Vector3::Dot(at - points[0], front); ahead > 0.0f)
            at -= front * ahead;
        points[i] = at;
    }
    Layout();
}

void Cloth::Layout()
{
    const Vector3 front = transform().Forward();
    for (std::size_t i = 0; i < segments.size() && i + 1 < points.size(); ++i) {
        Transform* segment = segments[i].Get();
        if (!segment)
            continue;
        const Vector3 up = (points[i] - points[i + 1]).Normalized();
        // Front without its part along the strip; nothing remains when the two are parallel, hence
        // the fallback.
        const Vector3 forward = (front - up * Vector3::Dot(front, up)).Normalized();
        const Quaternion rotation = forward == Vector3::Zero() ? Quaternion::LookRotation(up) : Quaternion::LookRotation(forward, up);
        segment->SetPositionAndRotation((points[i] + points[i + 1]) * 0.5f, rotation);
    }
}

ENGINE_REGISTER_TYPE(Cloth);

} // namespace engine
