/*
 * Places a visible wheel at its collider's pose each frame and varies the collider's radius
 * between its starting size and a larger one. Awake finds the model and collider and records the
 * starting radius, which ResetWheelCollider and AdjustRadius rely on, so it must run before them.
 */
#include "src/vehicles/SimpleWheelController.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace Game::Vehicle {

using engine::Vector3;

void SimpleWheelController::Awake()
{
    // References that are already set win; the first child is only a fallback.
    if (!WheelModel && transform().ChildCount() > 0)
        WheelModel = transform().GetChild(0);
    if (!Wheel)
        Wheel = GetComponent<engine::WheelCollider>();
    if (Wheel) {
        startWheelRadius = Wheel->Radius();
        maxWheelRadius = startWheelRadius * MaxRadiusRate;
    }
}

void SimpleWheelController::ResetWheelCollider()
{
    if (Wheel)
        Wheel->SetRadius(startWheelRadius);
}

// Grows the wheel in the air and shrinks it on the ground.
void SimpleWheelController::AdjustRadius(float stepTime)
{
    engine::WheelCollider* wheel = Wheel.Get();
    if (!wheel)
        return;
    const float radius = wheel->Radius();
    if (wheel->IsGrounded()) {
        if (radius > startWheelRadius)
            wheel->SetRadius(std::max(startWheelRadius, radius - ShrinkRate * stepTime));
    } else if (radius < maxWheelRadius) {
        wheel->SetRadius(radius + GrowRate * stepTime);
    }
}

void SimpleWheelController::Update()
{
    if (!WheelModel || !Wheel)
        return;
    Vector3 position;
    engine::Quaternion rotation;
    Wheel->GetWorldPose(position, rotation);
    if (IsBikeWheel && WheelPoint) {
        const Vector3 point = WheelPoint->Position();
        // Height stays with the collider, so suspension travel still shows.
        position = Vector3(point.x, position.y, point.z);
    }
    WheelModel->SetPositionAndRotation(position, rotation);
}

void SimpleWheelController::FixedUpdate() { slowUpdate.ProceedOnFixedUpdate(); }

void SimpleWheelController::Declare(engine::Declaration<SimpleWheelController>& d)
{
    d.Field("Wheel", &SimpleWheelController::Wheel)
        .Field("WheelModel", &SimpleWheelController::WheelModel)
        .Field("WheelPoint", &SimpleWheelController::WheelPoint)
        .Field("IsBikeWheel", &SimpleWheelController::IsBikeWheel);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::SimpleWheelController);
