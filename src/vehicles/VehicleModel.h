#pragma once

#include "src/core/IInitable.h"
#include "src/core/VehicleList.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class AudioClip;
class MeshRenderer;
} // namespace engine

namespace Game::Vehicle {

// Per-model data of a vehicle: a template the vehicle names, of which its driving controller borrows a pooled
// copy while the hero drives.
class VehicleSpecific : public engine::Component {
public:
    VehicleList Name = VehicleList::None;
    // The seated and the dead poses of a driver model, and the hero's own when they differ.
    engine::Ref<engine::Transform> Skeleton;
    engine::Ref<engine::Transform> SkeletonDead;
    // Where a seated driver's hit box sits on his hips (local; the rotation in degrees).
    engine::Vector3 DriverStatusPosition;
    engine::Vector3 DriverStatusRotation;
    engine::Ref<engine::Transform> PlayerOnlySkeleton;
    engine::Ref<engine::Transform> PlayerOnlyDeadSkeleton;
    // Where the hero's hit box sits in the vehicle (local; the rotation in degrees).
    engine::Vector3 PlayerDriverStatusPosition;
    engine::Vector3 PlayerDriverStatusRotation;
    // The vehicle's size in metres, for the exit clearances.
    float MaxLength = 3.0f;
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    // Seconds a driver pulled out of the seat takes to get clear.
    float forceGetOutAnimationLength = 3.0f;
    // Driving constants of the AI drivers: the pull, the engine and turning torques, the brake and the wheels'
    // steering limit in degrees.
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    // Where the quest arrow floats above the vehicle.
    engine::Vector3 ArrowPosOffset;

    engine::Transform* PlayerSkeleton() const { return PlayerOnlySkeleton ? PlayerOnlySkeleton.Get() : Skeleton.Get(); }
    engine::Transform* PlayerDeadSkeleton() const
    {
        return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton.Get() : SkeletonDead.Get();
    }

    static void Declare(engine::Declaration<VehicleSpecific>& d);
};

// A car's model data: its door animator, how long leaving it takes with the door, its brake lights and its
// sounds: the engine notes (PitchOffset raises or lowers the note of every gear), the gear clunk and the
// brake squeal. Its own painted parts (the doors) take the hero's car's paint when it is taken from the pool,
// and its doors close again when it goes back.
class CarSpecific : public VehicleSpecific, public GlobalComponent::IInitable {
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
    std::vector<engine::Ref<engine::MeshRenderer>> m_Renderers;

    // The paint of the hero's last vehicle; a template's own paint when he has none.
    void Init() override;
    // The door pose back as the template has it.
    void DeInit() override;

    static void Declare(engine::Declaration<CarSpecific>& d);
};

// A helicopter's model data: the cabin's animator and how long leaving it takes.
class HelicopterSpecific : public VehicleSpecific {
public:
    static constexpr const char* OpenCabineTrigger = "Open";
    static constexpr const char* EnterAnimatorBool = "EnterIn";

    engine::Ref<engine::Animator> CabinAnimator;
    float GetOutAnimationTime = 0.0f;

    static void Declare(engine::Declaration<HelicopterSpecific>& d);
};

} // namespace Game::Vehicle
