/*
 * Moves a smoothed point after a filtered target in physics steps and blends between the step's
 * two ends for display. A step opens with AddSample, which marks where the point starts, and then
 * makes one call to Follow or SpringTo. Both ways of moving share one spring velocity, so changing
 * between them keeps the motion continuous.
 */
#include "src/camera/modes/TargetPointFollower.h"

#include "src/camera/Math.h"
#include "src/camera/RingPrimitive.h"

#include "engine/math/Color.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace Game::Character::Modes {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float RingRadius = 3.0f;
constexpr float RingThickness = 0.1f;
constexpr int RingSegments = 50;
constexpr float RingHeight = 2.0f;

} // namespace

void TargetPointFollower::Reset(const Vector3& position)
{
    filter.Reset(position);
    // Both ends of the step now coincide, so Shown() gives the point itself instead of blending
    // from an older step.
    stepStart = point;
}

Vector3 TargetPointFollower::Shown() const
{
    return Vector3::Lerp(stepStart, point, engine::Time::FixedStepFraction());
}

void TargetPointFollower::ShowRing()
{
    if (ring)
        return;
    ring = Utils::RingPrimitive::Create(RingRadius, RingRadius, RingThickness, RingSegments, engine::Color::Red());
    ring->SetActive(true);
}

void TargetPointFollower::Follow(const engine::Transform& camera, float spring, const Vector2& deadZone, float deltaTime)
{
    if (deadZone.SqrMagnitude() > engine::Mathf::Epsilon)
        FollowOutsideDeadZone(camera, spring, deadZone, deltaTime);
    else
        SpringTo(Filtered(), spring, deltaTime);
}

void TargetPointFollower::SpringTo(const Vector3& goal, float spring, float deltaTime)
{
    point = Vector3::SmoothDamp(point, goal, springVelocity, spring, deltaTime);
}

void TargetPointFollower::FollowOutsideDeadZone(const engine::Transform& camera, float spring, const Vector2& deadZone,
                                                float deltaTime)
{
    UpdateRing(camera, deadZone);
    const Vector3 d = Filtered() - point;
    const float dist = d.Magnitude();
    // Within both radii the target is inside the ellipse in whatever direction it lies. With radii
    // of zero or more this also keeps a zero distance out of the division below.
    if (dist <= deadZone.x && dist <= deadZone.y)
        return;
    const Vector3 dir = d / dist;
    const Vector3 local = camera.InverseTransformDirection(dir);
    const float a = std::atan2(local.x, local.z);
    // The length of the ellipse's parametric point at angle a: a dead zone of (3, 1) gives 1
    // straight ahead and 3 sideways.
    const float r = Vector3{std::sin(a) * deadZone.x, 0.0f, std::cos(a) * deadZone.y}.Magnitude();
    if (dist <= r)
        return;
    // The goal covers only the overshoot: at distance 5 with r = 3 it lies 2 units on, which
    // leaves the target on the rim, not in the centre.
    const Vector3 goal = point + dir * (dist - r);
    point = Vector3::SmoothDamp(point, goal, springVelocity, spring, deltaTime);
}

void TargetPointFollower::UpdateRing(const engine::Transform& camera, const Vector2& deadZone)
{
    if (!ring)
        return;
    Utils::RingPrimitive::Generate(ring.Get(), deadZone.x, deadZone.y, RingThickness, RingSegments);
    engine::Transform& shown = ring->transform();
    shown.SetPosition(point + Vector3::Up() * RingHeight);
    Vector3 facing = Utils::Math::VectorXZ(camera.Forward());
    // A camera looking straight up or down has no horizontal direction to orient the ring by.
    if (facing.SqrMagnitude() == 0.0f)
        facing = Vector3::Forward();
    shown.SetForward(facing);
}

} // namespace Game::Character::Modes
