/*
 * Works out ground contact, braking, forward speed and roll for a vehicle with a front and a rear
 * wheel. Apart from the methods of Wheels these are free functions without state of their own: the
 * caller keeps the pair that Choose returns and hands it back to Release and ApplyBrakes. Either
 * wheel may be missing, and the functions then act on the other alone.
 */
#include "src/vehicles/TwoWheeler.h"

#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/SteeringWheels.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>

namespace Game::Vehicle::TwoWheeler {

using engine::Vector3;

bool Wheels::AnyGrounded() const { return (front && front->IsGrounded()) || RearGrounded(); }

bool Wheels::RearGrounded() const
{
    engine::WheelHit hit;
    return rear && rear->GetGroundHit(hit);
}

void Wheels::Clear()
{
    front = nullptr;
    rear = nullptr;
}

Wheels Choose(const DrivableVehicle& vehicle)
{
    const auto* steering = vehicle.GetComponent<SteeringWheels>();
    // Without steering wheels this is null, so no collider matches it and front stays empty.
    const engine::WheelCollider* first = steering && !steering->Wheels.empty() ? steering->Wheels.front().Get() : nullptr;
    Wheels chosen;
    // Each further collider overwrites rear, so with several the last one found is kept.
    for (engine::WheelCollider* wheel : vehicle.gameObject().GetComponentsInChildren<engine::WheelCollider>()) {
        if (wheel == first)
            chosen.front = wheel;
        else
            chosen.rear = wheel;
    }
    return chosen;
}

void SetUpBody(engine::Rigidbody& body)
{
    body.SetConstraints(engine::RigidbodyConstraints::None);
    body.SetMass(BodyMass);
    body.SetMaxAngularVelocity(MaxAngularVelocity);
}

void Release(const Wheels& wheels, float brake)
{
    if (wheels.rear)
        wheels.rear->SetMotorTorque(0.0f);
    for (const auto& wheel : {wheels.front, wheels.rear})
        if (wheel)
            wheel->SetBrakeTorque(brake);
}

bool ShouldDrop(float relativeSpeed, float dropSpeed, bool anyWheelGrounded)
{
    return std::abs(relativeSpeed) >= dropSpeed || !anyWheelGrounded;
}

bool ApplyBrakes(const Wheels& wheels, float throttle, bool reversing, float brake)
{
    float front = 0.0f, rear = 0.0f;
    bool braking = false;
    if (std::abs(throttle) <= IdleThrottle) {
        front = rear = brake * RollingResistanceShare;
    } else if (throttle < 0.0f && !reversing) {
        braking = true;
        // With a brake of 1000 and a throttle of -0.5 the front wheel gets 100 and the rear 500;
        // an idle throttle gives both 40.
        front = brake * std::abs(throttle) * FrontBrakeShare;
        rear = brake * std::abs(throttle);
    }
    // Written on every call, zero included, so that a brake set earlier lets go once the throttle
    // no longer asks for it.
    if (wheels.front)
        wheels.front->SetBrakeTorque(front);
    if (wheels.rear)
        wheels.rear->SetBrakeTorque(rear);
    return braking;
}

float ForwardSpeedKmh(const engine::Rigidbody& body)
{
    // The dot product drops sideways and vertical motion: 10 m/s straight ahead gives 36, straight
    // back -36.
    return Vector3::Dot(body.Velocity(), body.transform().Forward()) * KmhPerMetre;
}

void HoldRoll(engine::Rigidbody& body)
{
    const Vector3 forward = body.transform().Forward();
    const Vector3 spin = body.AngularVelocity();
    // Takes away only the part of the spin along forward: with forward (0, 0, 1), a spin of (1, 0,
    // 2) becomes (1, 0, 0), so pitching and turning go on.
    body.SetAngularVelocity(spin - forward * Vector3::Dot(spin, forward));
}

void SetRoll(engine::Transform& body, float roll)
{
    const Vector3 e = body.EulerAngles();
    body.SetRotation(engine::Quaternion::Euler(e.x, e.y, roll));
}

} // namespace Game::Vehicle::TwoWheeler
