#include "src/vehicles/VehicleModel.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void VehicleSpecific::Declare(engine::Declaration<VehicleSpecific>& d)
{
    d.Field("Name", &VehicleSpecific::Name)
        .Field("Skeleton", &VehicleSpecific::Skeleton)
        .Field("PlayerOnlySkeleton", &VehicleSpecific::PlayerOnlySkeleton)
        .Field("PlayerDriverStatusPosition", &VehicleSpecific::PlayerDriverStatusPosition)
        .Field("PlayerDriverStatusRotation", &VehicleSpecific::PlayerDriverStatusRotation)
        .Field("MaxLength", &VehicleSpecific::MaxLength)
        .Field("MaxHeight", &VehicleSpecific::MaxHeight)
        .Field("MaxWidth", &VehicleSpecific::MaxWidth)
        .Field("HasRadio", &VehicleSpecific::HasRadio)
        .Field("PullForce", &VehicleSpecific::PullForce)
        .Field("EngineTorque", &VehicleSpecific::EngineTorque)
        .Field("RotateForce", &VehicleSpecific::RotateForce)
        .Field("BrakeTorque", &VehicleSpecific::BrakeTorque)
        .Field("SteerMaxAngle", &VehicleSpecific::SteerMaxAngle);
}

void CarSpecific::Declare(engine::Declaration<CarSpecific>& d)
{
    d.Inherit<VehicleSpecific>()
        .Field("CarAnimator", &CarSpecific::CarAnimator)
        .Field("GetOutAnimationTime", &CarSpecific::GetOutAnimationTime)
        .Field("PitchOffset", &CarSpecific::PitchOffset)
        .Field("Taillights", &CarSpecific::Taillights)
        .Field("GearShiftSound", &CarSpecific::GearShiftSound)
        .Field("EngineSounds", &CarSpecific::EngineSounds)
        .Field("BrakeSound", &CarSpecific::BrakeSound);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleSpecific);
ENGINE_REGISTER_TYPE(Game::Vehicle::CarSpecific);
