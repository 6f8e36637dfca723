#pragma once

#include "src/core/VehicleList.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
} // namespace engine

namespace Game::Vehicle {

// Per-model data of a vehicle: a template the vehicle names, of which its driving controller borrows a pooled
// copy while the hero drives.
class VehicleSpecific : public engine::Component {
public:
    VehicleList Name = VehicleList::None;
    // The seated pose of a driver model, and the hero's own when it differs.
    engine::Ref<engine::Transform> Skeleton;
    engine::Ref<engine::Transform> PlayerOnlySkeleton;
    // Where the hero's hit box sits in the vehicle (local; the rotation in degrees).
    engine::Vector3 PlayerDriverStatusPosition;
    engine::Vector3 PlayerDriverStatusRotation;
    // The vehicle's size in metres, for the exit clearances.
    float MaxLength = 3.0f;
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    // What the AI drivers (traffic, autopilot) drive the vehicle with: the pull on the body, the motor torque
    // shared among the wheels, the turning torque, the brakes and the steering lock.
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;

    engine::Transform* PlayerSkeleton() const { return PlayerOnlySkeleton ? PlayerOnlySkeleton.Get() : Skeleton.Get(); }

    static void Declare(engine::Declaration<VehicleSpecific>& d);
};

// A car's model data: its door animator, how long leaving it takes with the door, its brake lights and its
// sounds: the engine notes (PitchOffset raises or lowers the note of every gear), the gear clunk and the
// brake squeal.
class CarSpecific : public VehicleSpecific {
public:
    static constexpr const char* LeftDoorOpenTrigger = "LeftOpen";
    static constexpr const char* RightDoorOpenTrigger = "RightOpen";
    static constexpr const char* EnterInCarAnimatorBool = "EnterInCar";

    engine::Ref<engine::Animator> CarAnimator;
    float GetOutAnimationTime = 3.0f;
    float PitchOffset = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> Taillights;
    std::shared_ptr<engine::AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;
    std::shared_ptr<engine::AudioClip> BrakeSound;

    static void Declare(engine::Declaration<CarSpecific>& d);
};

} // namespace Game::Vehicle
