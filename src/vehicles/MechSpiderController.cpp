/*
 * Adds ground clinging and camera aiming to the common walking machine. Each physics step casts a
 * ray along the body's own down and stores the rotation wanted there in targetRotation; each frame
 * Update eases the body towards it and then aims the upper part.
 */
#include "src/vehicles/MechSpiderController.h"

#include "src/camera/CameraManager.h"
#include "src/vehicles/DrivableMech.h"
#include "src/vehicles/MechAnimationController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Physics.h"

namespace Game::Mech {

using engine::Quaternion;

void MechSpiderController::Init(Vehicle::DrivableVehicle& vehicle)
{
    MechController::Init(vehicle);
    const Character::CameraManager* camera = Character::CameraManager::Instance();
    cameraTransform = camera ? camera->MainCameraTransform() : nullptr;
    // Starts from the present pose, so an Update that comes before the first ground check doesn't
    // turn the body.
    targetRotation = vehicle.transform().Rotation();
}

void MechSpiderController::FixedUpdate()
{
    MechController::FixedUpdate();
    // The base step returns early when no drive is on, so the same test is needed again here.
    if (IsInitialized)
        FindGround();
}

void MechSpiderController::FindGround()
{
    const engine::Transform* body = drivableMech ? &drivableMech->transform() : nullptr;
    if (!body)
        return;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(body->Position(), -body->Up(), hit, RayDistance, GroundMask)) {
        // The smallest turn that brings the body's up onto the normal, applied in world space on
        // top of its rotation. On a matching slope that turn is identity and the target equals the
        // present rotation.
        targetRotation = Quaternion::FromToRotation(body->Up(), hit.normal) * body->Rotation();
        return;
    }
    targetRotation = MechAnimationController::Upright(*body);
}

void MechSpiderController::Update()
{
    if (!IsInitialized || !drivableMech)
        return;
    engine::Transform& body = drivableMech->transform();
    // A frame of 0.02 s covers 0.02 * 5 = 0.1 of the remaining way, so the turn slows as it closes
    // in.
    body.SetRotation(Quaternion::Lerp(body.Rotation(), targetRotation, engine::Time::DeltaTime() * ClingRate));
    // Done after the body has turned, since turning the body would carry along a part attached
    // below it.
    if (cameraTransform && drivableMech->rotatedPart)
        drivableMech->rotatedPart->transform().LookAt(cameraTransform->Position() +
                                                       cameraTransform->Forward() * CameraOffset);
}

void MechSpiderController::Declare(engine::Declaration<MechSpiderController>& d)
{
    d.Inherit<MechController>().Field("cameraTransform", &MechSpiderController::cameraTransform);
}

} // namespace Game::Mech

ENGINE_REGISTER_TYPE(Game::Mech::MechSpiderController);
