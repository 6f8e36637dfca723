#include "src/npc/DummyDriver.h"

#include "src/core/PoolManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"

#include "engine/core/TypeInfo.h"

namespace Game::NPC {

void DummyDriver::DropRagdoll(Character::HitEntity*, const engine::Vector3&, bool, bool, float)
{
    if (auto* vehicle = gameObject().GetComponentInParent<Vehicle::DrivableVehicle>())
        vehicle->StopVehicle();
    if (!GlobalComponent::PoolManager::InstanceExists() || !GlobalComponent::PoolManager::Instance().ReturnToPool(this))
        engine::Object::Destroy(&gameObject());
}

void DummyDriver::Declare(engine::Declaration<DummyDriver>& d) { d.Field("DriverStatus", &DummyDriver::DriverStatus); }

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::DummyDriver);
