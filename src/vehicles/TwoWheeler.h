#pragma once

#include "engine/core/Object.h"

namespace engine {
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace Game::Vehicle {

class DrivableVehicle;

// What the bicycle and the motorbike share: their two wheels, the rider's drop rule, the brakes and the
// upright body.
namespace TwoWheeler {

constexpr float KmhPerMetre = 3.6f;
constexpr float BodyMass = 500.0f;
constexpr float MaxAngularVelocity = 2.0f;
// Under this throttle either way the wheels only roll against their resistance.
constexpr float IdleThrottle = 0.05f;
constexpr float RollingResistanceShare = 1.0f / 25.0f;
constexpr float FrontBrakeShare = 1.0f / 5.0f;

struct Wheels {
    engine::Ref<engine::WheelCollider> front;
    engine::Ref<engine::WheelCollider> rear;

    bool AnyGrounded() const;
    bool RearGrounded() const;
    void Clear();
};

// The first of the vehicle's steering wheels is the front one, any other wheel collider the rear.
Wheels Choose(const DrivableVehicle& vehicle);

// The ridden body: its mass, a capped spin and no engine locks (see HoldRoll).
void SetUpBody(engine::Rigidbody& body);

// Left alone: no torque on the rear wheel and both wheels braked by `brake`.
void Release(const Wheels& wheels, float brake);

// Whether a contact at `relativeSpeed` (m/s along its normal, either way) throws the rider off: from
// `dropSpeed` up, or at any speed with both wheels in the air.
bool ShouldDrop(float relativeSpeed, float dropSpeed, bool anyWheelGrounded);

// The brakes for a throttle: rolling resistance near zero, braking while the throttle works against forward
// motion (the front wheel a fifth of the rear), none otherwise. True while braking.
bool ApplyBrakes(const Wheels& wheels, float throttle, bool reversing, float brake);

// The body's forward speed in km/h, signed.
float ForwardSpeedKmh(const engine::Rigidbody& body);

// The engine's rotation locks hold world axes, so a two-wheeler riding any way but north would lose its pitch,
// not its roll: the roll is held instead by cancelling, each physics step, the spin about the body's own
// forward axis.
void HoldRoll(engine::Rigidbody& body);

// The roll angle set, pitch and yaw kept.
void SetRoll(engine::Transform& body, float roll);

} // namespace TwoWheeler

} // namespace Game::Vehicle
