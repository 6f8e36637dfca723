/*
 * Adds wheel contact, anti-roll torque and the doors of a car without a controller to the common
 * vehicle. The wheel list gathered in Awake feeds the ground test, whose OnGround result decides
 * whether ApplyStabilization does anything. A door is played on a detailed model borrowed from the
 * pool, held in vehicleSpecific while SimpleModel is hidden. Whichever way that model goes back,
 * by the timed routine, Drive or DeInit, the callback registered on borrowing tidies up the car's
 * side.
 */
#include "src/vehicles/DrivableCar.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/SteeringWheels.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace Game::Vehicle {

using engine::Vector3;
using GlobalComponent::PoolManager;

void DrivableCar::Awake()
{
    DrivableVehicle::Awake();
    steeringWheels = GetComponent<SteeringWheels>();
    if (!steeringWheels)
        engine::Log::Warning("Drivable car without steeringWheels");
    // Emptied first so that a repeated Awake does not list a wheel twice.
    wheels.clear();
    for (engine::WheelCollider* wheel : gameObject().GetComponentsInChildren<engine::WheelCollider>(true))
        wheels.emplace_back(wheel);
    if (wheels.empty())
        engine::Log::Error("Drivable car without wheels");
}

void DrivableCar::CheckLocationOnGround()
{
    OnGround = false;
    for (const auto& wheel : wheels)
        if (wheel && wheel->IsGrounded()) {
            OnGround = true;
            return;
        }
}

void DrivableCar::ApplyStabilization(float force)
{
    engine::Rigidbody* body = MainRigidbody();
    if (!OnGround || !body)
        return;
    const Vector3 centre = VehiclePoints.CenterOfMass ? VehiclePoints.CenterOfMass->Position() : body->Position();
    const Vector3 right = transform().Right();
    const float dt = engine::Time::FixedDeltaTime();
    // Levers to the right of the centre count as negative and those to the left as positive, so
    // equal values on both sides cancel and only a difference between the sides gives torque.
    float sum = 0.0f;
    for (const auto& wheel : wheels) {
        if (!wheel || wheel->SuspensionDistance() <= 0.0f)
            continue;
        Vector3 pose;
        engine::Quaternion rotation;
        wheel->GetWorldPose(pose, rotation);
        const Vector3 mount = wheel->transform().Position();
        // The wheel's distance from its mount as a share of the suspension travel. With a right
        // wheel at 1.0 and a left one at 0.5, each 0.8 m from the centre, the sum is -0.8 + 0.4 =
        // -0.4, and a force of 1000 gives a torque of -400 about the forward axis.
        float compression = Vector3::Distance(pose, mount) / wheel->SuspensionDistance();
        // The pose is that of the wheel's last ray, cast before the last step; on the ground the wheel has
        // since moved along its suspension with the body. Read a step late, the torque feeds the roll it
        // should damp: a car jolted over a kerb rocked on and on.
        if (wheel->IsGrounded()) {
            // A mount rising at 1 m/s over a 0.02 s step moves 0.02 m, which adds 0.1 to the share
            // when the travel is 0.2 m.
            const float travel = Vector3::Dot(body->GetPointVelocity(mount), wheel->transform().Up()) * dt;
            compression = std::clamp(compression + travel / wheel->SuspensionDistance(), 0.0f, 1.0f);
        }
        sum += compression * Vector3::Dot(centre - mount, right);
    }
    body->AddRelativeTorque(Vector3(0.0f, 0.0f, 1.0f) * sum * force);
}

void DrivableCar::OpenVehicleDoor(VehicleDoor door, bool isGettingIn)
{
    // One door plays at a time: while a model is still borrowed a further call does nothing, and
    // neither does one on a car that has a controller.
    if (Controller() || vehicleSpecific || !VehicleSpecificPrefab || !PoolManager::InstanceExists())
        return;
    PoolManager& pool = PoolManager::Instance();
    auto* borrowed = pool.GetFromPool<VehicleSpecific>(*VehicleSpecificPrefab);
    vehicleSpecific = borrowed;
    whileDoorOpenLock = true;
    const engine::Ref<DrivableCar> self = this;
    // Runs on any return to the pool, early ones included, so the car can't stay locked or keep a
    // model it no longer owns. The car is held by a Ref because it may be gone by then.
    // SimpleModel stays hidden if a controller has taken over meanwhile.
    pool.AddBeforeReturnEvent(borrowed, [self](engine::GameObject&) {
        DrivableCar* car = self.Get();
        if (!car)
            return;
        car->whileDoorOpenLock = false;
        car->vehicleSpecific = nullptr;
        if (car->SimpleModel && !car->Controller())
            car->SimpleModel->SetActive(true);
    });
    if (SimpleModel)
        SimpleModel->SetActive(false);
    engine::Transform& t = borrowed->transform();
    engine::Rigidbody* body = MainRigidbody();
    t.SetParent(body ? &body->transform() : &transform(), false);
    t.SetLocalPosition(Vector3::Zero());
    t.SetLocalRotation(engine::Quaternion::Identity());
    auto* car = dynamic_cast<CarSpecific*>(borrowed);
    if (car && car->CarAnimator) {
        car->CarAnimator->SetBool(CarSpecific::EnterInCarAnimatorBool, isGettingIn);
        car->CarAnimator->SetTrigger(door == VehicleDoor::RightDoor ? CarSpecific::RightDoorOpenTrigger
                                                                    : CarSpecific::LeftDoorOpenTrigger);
    }
    // With a GetOutAnimationTime of 2 seconds the lock opens after 1 and the model goes back after
    // 2; a model that is not a CarSpecific plays no door and is held for 1 second.
    StartRoutine(DoorAnimation(borrowed, car ? car->GetOutAnimationTime : 1.0f));
}

engine::Routine DrivableCar::DoorAnimation(engine::Ref<VehicleSpecific> borrowed, float duration)
{
    co_await engine::WaitForSeconds(duration * 0.5f);
    // The model may have gone back during the wait, through Drive or DeInit. The routine then
    // stops, and the same test after the second half keeps it from returning a model twice.
    if (vehicleSpecific.Get() != borrowed.Get())
        co_return;
    whileDoorOpenLock = false;
    co_await engine::WaitForSeconds(duration * 0.5f);
    if (vehicleSpecific.Get() == borrowed.Get())
        ReturnBorrowedModel();
}

void DrivableCar::ReturnBorrowedModel()
{
    if (vehicleSpecific && PoolManager::InstanceExists())
        PoolManager::Instance().ReturnToPool(vehicleSpecific.Get());
}

void DrivableCar::Drive(Character::HitEntity* driver)
{
    ReturnBorrowedModel();
    DrivableVehicle::Drive(driver);
}

void DrivableCar::DeInit()
{
    // The borrowed model hangs under the car's body, so it goes back before the car itself is
    // wound up.
    ReturnBorrowedModel();
    DrivableVehicle::DeInit();
}

void DrivableCar::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    for (const auto& wheel : wheels)
        if (wheel)
            wheel->SetBrakeTorque(0.0f);
    DrivableVehicle::Drag(raycastHit, source);
}

void DrivableCar::Declare(engine::Declaration<DrivableCar>& d)
{
    d.Inherit<DrivableVehicle>()
        .Field("HasEnterAnim", &DrivableCar::HasEnterAnim)
        .Field("HasExitAnim", &DrivableCar::HasExitAnim);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableCar);
