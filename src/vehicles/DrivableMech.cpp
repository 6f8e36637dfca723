/*
 * Lets a walking machine be entered only when it has an animator, and limits how its body may
 * rotate while driven. Awake and Init both look for a MechAnimationController on the machine if
 * none was set, and Walkable builds on what they find. Drive and GetOut lock and release the
 * rotation after the common vehicle steps, while Init and DeInit reset the body's inertia after
 * theirs.
 */
#include "src/vehicles/DrivableMech.h"

#include "src/vehicles/MechAnimationController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Mech {

void DrivableMech::Awake()
{
    DrivableVehicle::Awake();
    if (!AnimationController)
        AnimationController = GetComponent<MechAnimationController>();
    if (!Walkable()) {
        // The template's path is logged where there is one, since the mistake lies in the
        // template; otherwise the object's own name has to do.
        const engine::Template* source = gameObject().SourceTemplate();
        engine::Log::Warning("Walking machine template '{}' has no animator: it stays parked and cannot be entered",
                             source ? source->Path() : gameObject().Name());
    }
}

bool DrivableMech::Walkable() const
{
    // Looked up anew on each call, so the answer follows the present state of the machine and not
    // what Awake saw.
    return AnimationController && MechAnimationController::FindAnimator(AnimationController->gameObject());
}

bool DrivableMech::IsAbleToEnter() const { return Walkable() && DrivableVehicle::IsAbleToEnter(); }

void DrivableMech::Init()
{
    DrivableVehicle::Init();
    ResetInertia();
    if (!AnimationController)
        AnimationController = GetComponent<MechAnimationController>();
}

void DrivableMech::DeInit()
{
    DrivableVehicle::DeInit();
    ResetInertia();
}

void DrivableMech::ResetInertia()
{
    if (engine::Rigidbody* body = MainRigidbody())
        body->ResetInertiaTensor();
}

void DrivableMech::Drive(Character::HitEntity* driver)
{
    DrivableVehicle::Drive(driver);
    FreezeRotation(true);
}

void DrivableMech::GetOut()
{
    DrivableVehicle::GetOut();
    FreezeRotation(false);
}

void DrivableMech::FreezeRotation(bool freeze)
{
    engine::Rigidbody* body = MainRigidbody();
    if (!body)
        return;
    // Freezing replaces the whole set of constraints with the X and Z rotation locks, leaving the
    // turn about Y free. Releasing clears the rotation locks alone and keeps others, such as a
    // locked position.
    if (freeze)
        body->SetConstraints(engine::FreezeRotationX | engine::FreezeRotationZ);
    else
        body->SetConstraints(body->Constraints() & ~engine::FreezeRotation);
}

bool DrivableMech::DirectionPermittedForShooting(const engine::Vector3&) const { return false; }

void DrivableMech::Declare(engine::Declaration<DrivableMech>& d)
{
    d.Inherit<Vehicle::DrivableVehicle>()
        .Field("AnimationController", &DrivableMech::AnimationController)
        .Field("mainTarget", &DrivableMech::mainTarget)
        .Field("mainCollider", &DrivableMech::mainCollider)
        .Field("rotatedPart", &DrivableMech::rotatedPart)
        .Field("fixCameraTarget", &DrivableMech::fixCameraTarget)
        .Field("LasergunPoint1", &DrivableMech::LasergunPoint1)
        .Field("LasergunPoint2", &DrivableMech::LasergunPoint2)
        .Field("LauncherPoint1", &DrivableMech::LauncherPoint1)
        .Field("testObject", &DrivableMech::testObject);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::DrivableMech);
