#include "src/vehicles/DrivableVehicle.h"

#include "src/character/WaterSensor.h"
#include "src/core/PoolManager.h"
#include "src/quests/GameEventManager.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleController.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <stdexcept>

namespace Game::Vehicle {

using engine::Vector3;

namespace {

// A component of the tensor this small or smaller stands for a collider without size.
constexpr float MinInertia = 0.001f;
const Vector3 DoorBoxHalfExtents{0.2f, 1.0f, 0.2f};

} // namespace

void DrivableVehicle::Awake() { AnimateGetInOut = true; }

void DrivableVehicle::OnEnable()
{
    StopVehicle();
    waterCheck = StartRoutine(WaterCheck());
}

engine::Routine DrivableVehicle::WaterCheck()
{
    for (;;) {
        DeepInWater = waterDepth > (transform().Position() + transform().Up() * MaxAcceptableWaterHigh).y;
        co_await engine::WaitForSeconds(WaterCheckPeriod);
    }
}

void DrivableVehicle::Init()
{
    if (!VehicleControllerPrefab)
        throw std::runtime_error(gameObject().Name() + " DrivableVehicle is missing VehicleControllerPrefab");
    if (VehicleStatus* status = GetVehicleStatus())
        status->Initialization(true, true);
    statusInitialized = true;
    ApplyCenterOfMass(VehiclePoints.CenterOfMass.Get());
    if (!WaterSensor)
        WaterSensor = gameObject().GetComponentInChildren<Character::WaterSensor>();
    if (WaterSensor)
        WaterSensor->Init();
}

void DrivableVehicle::DeInit()
{
    AnimateGetInOut = true;
    if (controller && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(controller.Get());
    controller = nullptr;
    RemoveObstacle();
}

engine::Rigidbody* DrivableVehicle::MainRigidbody() const { return GetComponent<engine::Rigidbody>(); }

VehicleStatus* DrivableVehicle::GetVehicleStatus() const
{
    if (!vehStatus)
        vehStatus = gameObject().GetComponentInChildren<VehicleStatus>();
    return vehStatus.Get();
}

float DrivableVehicle::Speed() const
{
    const engine::Rigidbody* body = MainRigidbody();
    return body ? Vector3::Dot(body->Velocity(), transform().Forward()) * 3.6f : 0.0f;
}

bool DrivableVehicle::IsAbleToEnter() const
{
    const engine::Rigidbody* body = MainRigidbody();
    return !body || body->Velocity().Magnitude() < MaxSpeedToEnter;
}

bool DrivableVehicle::PointOnTheLeft(const Vector3& pointPosition) const
{
    const engine::Rigidbody* body = MainRigidbody();
    const Vector3 centre = body ? body->Position() : transform().Position();
    const Vector3 right = transform().Right();
    return Vector3::Distance(pointPosition, centre + right) < Vector3::Distance(pointPosition, centre - right);
}

Vector3 DrivableVehicle::GetExitPosition(bool toLeft) const
{
    const auto& points = VehiclePoints.EnterFromPositions;
    const engine::Transform* point = toLeft && points.size() > 1 ? points[1].Get() : points.empty() ? nullptr : points[0].Get();
    return point ? point->Position() : transform().Position();
}

bool DrivableVehicle::IsDoorBlockedOffset(int blockedLayerMask, const engine::Transform&, Vector3& offset,
                                          bool horizontalCheckOnly) const
{
    const engine::Transform& t = transform();
    const float height = VehicleSpecificPrefab ? VehicleSpecificPrefab->MaxHeight : 2.0f;
    const Vector3 origin = t.Position() + t.Up() * (height * 0.5f);
    bool blocked = engine::Physics::Raycast(origin, -t.Right(), ExitLeftMinDistance, blockedLayerMask);
    const auto& points = VehiclePoints.EnterFromPositions;
    if (!blocked && !horizontalCheckOnly && !points.empty() && points[0])
        blocked = engine::Physics::CheckBox(points[0]->Position() + t.Up(), DoorBoxHalfExtents, t.Rotation(),
                                            blockedLayerMask);
    if (!blocked) {
        offset = -t.Right() * ExitLeftMinDistance;
        return false;
    }
    if (!engine::Physics::Raycast(origin, t.Right(), ExitRightMinDistance, blockedLayerMask))
        offset = t.Right() * ExitRightMinDistance;
    else
        offset = t.Up() * ExitUpMinDistance;
    return true;
}

void DrivableVehicle::ChangeSubstrate(bool isSubstrate)
{
    if (!Wheels || !VehicleSubstrateColider)
        return;
    Wheels->SetActive(!isSubstrate);
    VehicleSubstrateColider->SetActive(isSubstrate);
}

void DrivableVehicle::Drive(Character::HitEntity* driver)
{
    if (!VehicleControllerPrefab || controller)
        return;
    ChangeSubstrate(false);
    if (VehicleStatus* status = GetVehicleStatus()) {
        // A vehicle placed in the scene rather than taken from a pool is set up on its first drive.
        if (!statusInitialized)
            status->Initialization(true, true);
        statusInitialized = true;
        status->SetCameraIgnoreCollision(true);
        status->Faction = driver ? driver->Faction : Faction::NoneFaction;
    }
    if (engine::Rigidbody* body = MainRigidbody())
        body->SetVelocity(Vector3::Zero());
    auto& pool = GlobalComponent::PoolManager::Instance();
    VehicleController* taken = pool.GetFromPool<VehicleController>(*VehicleControllerPrefab);
    if (SimpleModel) {
        engine::Ref<engine::GameObject> model = SimpleModel;
        pool.AddBeforeReturnEvent(taken, engine::Delegate<engine::GameObject&>([model](engine::GameObject&) {
            if (model)
                model->SetActive(true);
        }));
        SimpleModel->SetActive(false);
    }
    taken->transform().SetParent(&transform(), false);
    taken->transform().SetLocalPosition(Vector3::Zero());
    taken->transform().SetLocalRotation(engine::Quaternion::Identity());
    controller = taken;
    taken->Init(*this);
    if (GlobalComponent::Qwest::GameEventManager::InstanceExists())
        GlobalComponent::Qwest::GameEventManager::Instance().Event->GetIntoVehicleEvent(this);
    AnimateGetInOut = true;
}

void DrivableVehicle::GetOut()
{
    CurrentDriver = nullptr;
    if (controller) {
        oldController = controller;
        controller = nullptr;
        oldController->DeInit([this] { OnControllerDeInit(); });
    }
    if (VehicleStatus* status = GetVehicleStatus()) {
        status->SetCameraIgnoreCollision(false);
        status->Faction = Faction::NoneFaction;
    }
}

void DrivableVehicle::OnControllerDeInit()
{
    ChangeSubstrate(true);
    if (oldController && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(oldController.Get());
    oldController = nullptr;
    if (GlobalComponent::Qwest::GameEventManager::InstanceExists())
        GlobalComponent::Qwest::GameEventManager::Instance().Event->GetOutVehicleEvent(this);
}

void DrivableVehicle::ResetDriver()
{
    CurrentDriver = nullptr;
    if (VehicleStatus* status = GetVehicleStatus())
        status->Faction = Faction::NoneFaction;
}

bool DrivableVehicle::AddObstacle()
{
    if (obstacle)
        return false;
    auto* added = gameObject().AddComponent<engine::NavigationObstacle>();
    added->shape = engine::NavigationObstacleShape::Box;
    added->carving = true;
    added->carveOnlyStationary = false;
    const VehicleStatus* status = GetVehicleStatus();
    if (const auto* box = status ? status->GetComponent<engine::BoxCollider>() : nullptr) {
        const engine::Transform& source = box->transform();
        added->center = transform().InverseTransformPoint(source.TransformPoint(box->Center()));
        const Vector3 from = source.LossyScale(), to = transform().LossyScale();
        const Vector3 size = box->Size();
        added->size = Vector3(size.x * from.x / to.x, size.y * from.y / to.y, size.z * from.z / to.z);
    }
    obstacle = added;
    return true;
}

void DrivableVehicle::RemoveObstacle()
{
    if (engine::NavigationObstacle* carving = obstacle.Get()) {
        // Off at once; the component goes at the end of the frame.
        carving->SetEnabled(false);
        engine::Object::Destroy(carving);
    }
    obstacle = nullptr;
}

void DrivableVehicle::StopVehicle()
{
    for (engine::WheelCollider* wheel : gameObject().GetComponentsInChildren<engine::WheelCollider>())
        wheel->SetBrakeTorque(BrakeTorqueOnStart);
}

void DrivableVehicle::ApplyCenterOfMass(const engine::Transform* point)
{
    engine::Rigidbody* body = MainRigidbody();
    if (!body)
        return;
    if (point) {
        const Vector3 local = transform().InverseTransformPoint(point->Position());
        body->SetCenterOfMass(Vector3::Scale(local, transform().LocalScale()));
    }
    Vector3 size = Vector3::One();
    if (const VehicleStatus* status = GetVehicleStatus())
        if (const auto* collider = status->GetComponent<engine::Collider>())
            size = collider->GetBounds().Size();
    const float k = body->Mass() * MagicConstant;
    auto positive = [](float v) { return v > 0.0f ? v : MinInertia; };
    body->SetInertiaTensorRotation(engine::Quaternion::Identity());
    body->SetInertiaTensor({positive(k * (size.y * size.y + size.z * size.z)),
                            positive(k * (size.x * size.x + size.z * size.z)),
                            positive(k * (size.x * size.x + size.y * size.y))});
    body->SetAngularVelocity(Vector3::Zero());
}

void DrivableVehicle::FixedUpdate()
{
    if (WaterSensor) {
        waterDepth = WaterSensor->CurrWaterSurfaceHeight();
        if (WaterSensor->InWater() && DeepInWater && CurrentDriver)
            CurrentDriver->Drowning(waterDepth, 1.0f);
    }
    CheckLocationOnGround();
}

void DrivableVehicle::Declare(engine::Declaration<DrivableVehicle>& d)
{
    d.Field("VehicleSubstrateColider", &DrivableVehicle::VehicleSubstrateColider)
        .Field("Wheels", &DrivableVehicle::Wheels)
        .Field("VehicleControllerPrefab", &DrivableVehicle::VehicleControllerPrefab)
        .Field("VehicleSpecificPrefab", &DrivableVehicle::VehicleSpecificPrefab)
        .Field("SimpleModel", &DrivableVehicle::SimpleModel)
        .Field("Acceleration", &DrivableVehicle::Acceleration)
        .Field("MaxSpeed", &DrivableVehicle::MaxSpeed)
        .Field("VehiclePoints", &DrivableVehicle::VehiclePoints)
        .Field("WaterSensor", &DrivableVehicle::WaterSensor)
        .Field("MaxAcceptableWaterHigh", &DrivableVehicle::MaxAcceptableWaterHigh)
        .Field("ToSitPositionLerpTic", &DrivableVehicle::ToSitPositionLerpTic)
        .Field("CurrentDriver", &DrivableVehicle::CurrentDriver)
        .Field("DriverIsVulnerable", &DrivableVehicle::DriverIsVulnerable)
        .Field("ExitRightMinDistance", &DrivableVehicle::ExitRightMinDistance)
        .Field("ExitLeftMinDistance", &DrivableVehicle::ExitLeftMinDistance)
        .Field("ExitUpMinDistance", &DrivableVehicle::ExitUpMinDistance);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableVehicle);
