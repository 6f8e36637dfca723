#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const
{
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip)
        value = extremumSlip > 0.0f ? extremumValue * s / extremumSlip : extremumValue;
    else if (s < asymptoteSlip)
        value = extremumValue + (asymptoteValue - extremumValue) * (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    else
        value = asymptoteValue;
    return value * stiffness;
}

WheelCollider::~WheelCollider()
{
    if (detail::Simulation* world = detail::FindSimulation())
        world->RemoveWheel(*this);
}

void WheelCollider::OnEnable() { detail::CurrentSimulation().AddWheel(*this); }

void WheelCollider::OnDisable()
{
    if (detail::Simulation* world = detail::FindSimulation())
        world->RemoveWheel(*this);
    grounded = false;
}

void WheelCollider::Wake()
{
    if (body)
        body->WakeUp();
}

void WheelCollider::SetMotorTorque(float value)
{
    if (value != motorTorque)
        Wake();
    motorTorque = value;
}

void WheelCollider::SetBrakeTorque(float value)
{
    if (value != brakeTorque)
        Wake();
    brakeTorque = value;
}

void WheelCollider::SetSteerAngle(float value)
{
    if (value != steerAngle)
        Wake();
    steerAngle = value;
}

bool WheelCollider::GetGroundHit(WheelHit& out) const
{
    if (!grounded)
        return false;
    out = hit;
    return true;
}

float WheelCollider::SprungMass() const
{
    if (!body)
        return 0.0f;
    detail::Simulation* world = detail::FindSimulation();
    const int wheels = world ? world->WheelCount(*body) : 1;
    return body->Mass() / static_cast<float>(std::max(wheels, 1));
}

Vector3 WheelCollider::Origin() const { return transform().TransformPoint(center); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const
{
    const Transform& t = transform();
    position = Origin() - t.Up() * extension;
    rotation = t.Rotation() * Quaternion::AngleAxis(steerAngle, Vector3::Up()) * Quaternion::AngleAxis(spinAngle, Vector3::Right());
}

// Free turning in the air: the motor speeds it up, the brake slows it to a stop.
void WheelCollider::Spin(float dt, float torque)
{
    constexpr float MaxSpin = 300.0f; // radians per second
    const float inertia = std::max(0.5f * mass * radius * radius, 1e-3f);
    angularVelocity += torque / inertia * dt;
    const float brakeStep = brakeTorque / inertia * dt;
    angularVelocity = std::fabs(angularVelocity) <= brakeStep ? 0.0f : angularVelocity - std::copysign(brakeStep, angularVelocity);
    angularVelocity = std::clamp(angularVelocity, -MaxSpin, MaxSpin);
}

namespace {
// The share of a wheel's speed over the ground that its grip takes away in one step: all of it, at the contact
// below the centre of mass, sets the body rocking.
constexpr float Settle = 0.5f;

// A tyre force asked for along one direction, held within the grip: up to `peak` it sticks; beyond, it slides
// with the curve at the slip given.
struct Grip {
    float force;
    float slip;
};

Grip Limit(float request, float peak, const WheelFrictionCurve& curve, float slipWhenSliding, float load)
{
    if (std::fabs(request) <= peak || peak <= 0.0f)
        return {peak <= 0.0f ? 0.0f : request, peak > 0.0f ? curve.extremumSlip * request / peak : 0.0f};
    const float slip = std::max(std::fabs(slipWhenSliding), curve.extremumSlip);
    return {std::copysign(curve.Evaluate(slip) * load, request), std::copysign(slip, request)};
}
} // namespace

Vector3 WheelCollider::Simulate(float dt, const Ground* ground, const Vector3& gravity, float sprung)
{
    const Transform& t = transform();
    if (!ground) {
        grounded = false;
        extension = suspensionDistance;
        lastCompression = 0.0f;
        Spin(dt, motorTorque);
        spinAngle = std::fmod(spinAngle + angularVelocity * dt * Mathf::Rad2Deg, 360.0f);
        return Vector3::Zero();
    }
    const Vector3 up = t.Up();
    extension = std::clamp(ground->distance - radius, 0.0f, suspensionDistance);
    const float compression = suspensionDistance - extension;
    const float compressionSpeed = grounded ? (compression - lastCompression) / dt : 0.0f;
    lastCompression = compression;
    grounded = true;

    const Vector3 n = ground->normal;
    const float target = suspensionDistance * std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f);
    const float load = std::max(0.0f, sprung * gravity.Magnitude() * Vector3::Dot(up, n) +
                                          suspensionSpring.spring * (compression - target) +
                                          suspensionSpring.damper * compressionSpeed);

    Vector3 forward = Quaternion::AngleAxis(steerAngle, up) * t.Forward();
    forward = (forward - n * Vector3::Dot(forward, n)).Normalized();
    const Vector3 side = Vector3::Cross(n, forward);
    const float along = Vector3::Dot(ground->pointVelocity, forward);
    const float across = Vector3::Dot(ground->pointVelocity, side);

    // Along: the drive, plus the brake and the wheel's own damping holding it still (against the slope too)
    // within their torque.
    float request = motorTorque / radius;
    const bool braking = brakeTorque > 0.0f;
    const float holding = brakeTorque + std::max(wheelDampingRate, 0.0f);
    if (holding > 0.0f) {
        const float stop = -sprung * (Settle * along / dt + Vector3::Dot(gravity, forward));
        request += std::clamp(stop, -holding / radius, holding / radius);
    }
    const float forwardPeak = forwardFriction.extremumValue * forwardFriction.stiffness * load;
    const float overDrive = forwardPeak > 0.0f ? std::fabs(request) / forwardPeak : 0.0f;
    const Grip drive = Limit(request, forwardPeak, forwardFriction, forwardFriction.extremumSlip * overDrive, load);
    // Across: what takes the sideways speed (and the slope's pull) away, up to the grip.
    const float sidePeak = sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load;
    const float slipAngle = std::atan2(across, std::max(std::fabs(along), 1.0f));
    const float sideRequest = -sprung * (Settle * across / dt + Vector3::Dot(gravity, side));
    const Grip grip = Limit(sideRequest, sidePeak, sidewaysFriction, slipAngle, load);

    // The wheel rolls with the ground, plus its slip; a brake stronger than the grip locks it.
    const float reference = std::max(std::fabs(along), 1.0f);
    const bool locked = braking && overDrive > 1.0f && along * request < 0.0f;
    angularVelocity = locked ? 0.0f : (along + drive.slip * reference) / radius;
    spinAngle = std::fmod(spinAngle + angularVelocity * dt * Mathf::Rad2Deg, 360.0f);

    hit.point = ground->point;
    hit.normal = n;
    hit.forwardDir = forward;
    hit.sidewaysDir = side;
    hit.force = load;
    hit.forwardSlip = (angularVelocity * radius - along) / reference;
    hit.sidewaysSlip = slipAngle;
    hit.collider = ground->collider;
    return up * load + forward * drive.force + side * grip.force;
}

ENGINE_REGISTER_TYPE(WheelCollider);

} // namespace engine
