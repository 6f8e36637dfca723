#include "src/npc/DummyDriver.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleModel.h"
#include "src/vehicles/VehicleStatus.h"
#include "src/core/Utils.h"

#include "engine/core/TypeInfo.h"

namespace Game::NPC {

void DummyDriver::DropRagdoll(Character::HitEntity*, const engine::Vector3&, bool, bool, float)
{
    if (auto* vehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>())
        vehicle->StopVehicle();
    if (!GlobalComponent::PoolManager::InstanceExists() || !GlobalComponent::PoolManager::Instance().ReturnToPool(this))
        engine::Object::Destroy(&gameObject());
}

void DummyDriver::InitDriver(Vehicle::DrivableVehicle* drivableVehicle)
{
    if (!drivableVehicle || !GlobalComponent::PoolManager::InstanceExists())
        return;
    localDrivableVehicle = drivableVehicle;
    if (DriverModel) {
        driverOnVehicle = true;
        const engine::Transform& seat = drivableVehicle->transform();
        engine::GameObject* model = GlobalComponent::PoolManager::Instance().GetFromPool(*DriverModel, seat.Position(), seat.Rotation());
        model->transform().SetParent(&transform());
        if (const Vehicle::VehicleSpecific* specific = drivableVehicle->VehicleSpecificPrefab.Get())
            if (const engine::Transform* skeleton = specific->Skeleton.Get())
                GlobalComponent::Utils::CopyTransforms(*skeleton, model->transform());
        initedDriverModel = model;
    }
    if (DriverStatus) {
        const Vehicle::VehicleStatus* vehicleStatus = drivableVehicle->GetVehicleStatus();
        DriverStatus->Init(DriverStatus.Get(), !(vehicleStatus && vehicleStatus->IsArmored));
    }
    drivableVehicle->SetDummyDriver(this);
}

void DummyDriver::DeInitDriver()
{
    if (initedDriverModel && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(initedDriverModel.Get());
    initedDriverModel = nullptr;
    localDrivableVehicle = nullptr;
    driverOnVehicle = false;
}

void DummyDriver::Declare(engine::Declaration<DummyDriver>& d)
{
    d.Field("DriverStatus", &DummyDriver::DriverStatus).Field("DriverModel", &DummyDriver::DriverModel);
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::DummyDriver);
