/*
 * Lists the fields of the vehicle model types for the engine and keeps a car's pooled copy fit for
 * reuse. A car model passes through Init when it is taken from the pool and through DeInit when it
 * goes back: the first paints its own parts to match the hero's last vehicle, the second undoes
 * what its animator did to the doors. Both give up quietly when something they rely on is absent,
 * so a model without painted parts or without an animator still works.
 */
#include "src/vehicles/VehicleModel.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/core/Utils.h"
#include "src/vehicles/DrivableVehicle.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/MeshRenderer.h"

namespace Game::Vehicle {

void VehicleSpecific::Declare(engine::Declaration<VehicleSpecific>& d)
{
    // The string is the declared name and is bound to the member separately, so renaming a member
    // leaves the declared name as it was.
    d.Field("Name", &VehicleSpecific::Name)
        .Field("Skeleton", &VehicleSpecific::Skeleton)
        .Field("SkeletonDead", &VehicleSpecific::SkeletonDead)
        .Field("DriverStatusPosition", &VehicleSpecific::DriverStatusPosition)
        .Field("DriverStatusRotation", &VehicleSpecific::DriverStatusRotation)
        .Field("PlayerOnlySkeleton", &VehicleSpecific::PlayerOnlySkeleton)
        .Field("PlayerOnlyDeadSkeleton", &VehicleSpecific::PlayerOnlyDeadSkeleton)
        .Field("PlayerDriverStatusPosition", &VehicleSpecific::PlayerDriverStatusPosition)
        .Field("PlayerDriverStatusRotation", &VehicleSpecific::PlayerDriverStatusRotation)
        .Field("MaxLength", &VehicleSpecific::MaxLength)
        .Field("MaxHeight", &VehicleSpecific::MaxHeight)
        .Field("MaxWidth", &VehicleSpecific::MaxWidth)
        .Field("HasRadio", &VehicleSpecific::HasRadio)
        .Field("forceGetOutAnimationLength", &VehicleSpecific::forceGetOutAnimationLength)
        .Field("PullForce", &VehicleSpecific::PullForce)
        .Field("EngineTorque", &VehicleSpecific::EngineTorque)
        .Field("RotateForce", &VehicleSpecific::RotateForce)
        .Field("BrakeTorque", &VehicleSpecific::BrakeTorque)
        .Field("SteerMaxAngle", &VehicleSpecific::SteerMaxAngle)
        .Field("ArrowPosOffset", &VehicleSpecific::ArrowPosOffset);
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
        .Field("BrakeSound", &CarSpecific::BrakeSound)
        .Field("m_Renderers", &CarSpecific::m_Renderers);
}

void CarSpecific::Init()
{
    // With no painted parts there is nothing to colour, so the interactions manager is not even
    // asked.
    if (m_Renderers.empty())
        return;
    Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    // The vehicle is read at this moment and not remembered: a LastDrivableVehicle set after Init
    // does not repaint the model.
    if (DrivableVehicle* last = interactions ? interactions->LastDrivableVehicle.Get() : nullptr)
        last->ChangeColor(m_Renderers);
}

void CarSpecific::DeInit()
{
    // InstanceExists has to come before Instance: a model may be let go when there is no pool any
    // more.
    if (!CarAnimator || !GlobalComponent::PoolManager::InstanceExists())
        return;
    // The template serves as the record of the closed pose, so no pose has to be saved when the
    // model is taken out.
    const engine::GameObject* prefab = GlobalComponent::PoolManager::Instance().PrefabOf(&gameObject());
    const CarSpecific* original = prefab ? prefab->GetComponent<CarSpecific>() : nullptr;
    if (original && original->CarAnimator)
        GlobalComponent::Utils::CopyTransforms(original->CarAnimator->transform(), CarAnimator->transform());
}

void HelicopterSpecific::Declare(engine::Declaration<HelicopterSpecific>& d)
{
    // GetOutAnimationTime belongs to the car and the helicopter separately, not to their base, so
    // each declares its own.
    d.Inherit<VehicleSpecific>()
        .Field("CabinAnimator", &HelicopterSpecific::CabinAnimator)
        .Field("GetOutAnimationTime", &HelicopterSpecific::GetOutAnimationTime);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::VehicleSpecific);
ENGINE_REGISTER_TYPE(Game::Vehicle::CarSpecific);
ENGINE_REGISTER_TYPE(Game::Vehicle::HelicopterSpecific);
