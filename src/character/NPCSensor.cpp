/*
 * Feeds an NPC's controller with targets as colliders enter and leave a trigger, and raises an
 * event when the player enters another. On entry and exit a collider is resolved through its
 * parents to a damageable entity and, separately, to a vehicle, so one collider can yield several
 * targets. The NPC's sensor holds no target list of its own: it passes additions and removals to
 * the controller, and drops those that come before the controller is initialized.
 */
#include "src/character/NPCSensor.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "src/core/GameManager.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/DriverStatus.h"
#include "src/vehicles/VehicleStatus.h"

namespace Game::Character {

namespace {
// What the sensor sees of a collider: a body part's stands for its character.
HitEntity* SeenEntity(const engine::Collider& other)
{
    // The search goes up through the parents, so a collider on a child object still finds its
    // entity. The result is null when there is none, or when a body part has no entity to reroute
    // to.
    HitEntity* entity = other.gameObject().GetComponentInParent<HitEntity>();
    if (const auto* part = dynamic_cast<const NPC::BodyPartDamageReciever*>(entity))
        return part->RerouteEntity.Get();
    return entity;
}
} // namespace

NPC::SmartHumanoidController* NPCSensor::ReadyController() const
{
    NPC::SmartHumanoidController* controller = SmartNpcController.Get();
    return controller && controller->IsInited() ? controller : nullptr;
}

void NPCSensor::OnTriggerEnter(engine::Collider& other)
{
    NPC::SmartHumanoidController* controller = ReadyController();
    if (!controller)
        return;
    if (HitEntity* entity = SeenEntity(other))
        controller->AddTarget(entity, false);
    auto* vehicle = other.gameObject().GetComponentInParent<Vehicle::DrivableVehicle>();
    if (!vehicle)
        return;
    // A vulnerable driver is targeted in person, otherwise the vehicle's status stands in. An
    // empty vehicle adds nothing here.
    if (Vehicle::DriverStatus* driver = vehicle->CurrentDriver.Get()) {
        if (vehicle->DriverIsVulnerable())
            controller->AddTarget(driver, true);
        else
            controller->AddTarget(vehicle->GetVehicleStatus(), false);
    }
    // With this flag on, the vehicle counts even without a driver. One whose driver is not
    // vulnerable is then passed twice, first with false and then with true.
    if (!controller->VehiclesAsTargets)
        return;
    if (Vehicle::VehicleStatus* status = vehicle->GetVehicleStatus())
        controller->AddTarget(status, true);
    else if (Managers::GameManager::ShowDebugs)
        engine::Log::Info(vehicle->gameObject().Name() + " has no vehicle status");
}

void NPCSensor::OnTriggerExit(engine::Collider& other)
{
    NPC::SmartHumanoidController* controller = ReadyController();
    if (!controller)
        return;
    // A vehicle takes its driver out of sight with it.
    if (const auto* vehicle = other.gameObject().GetComponentInParent<Vehicle::DrivableVehicle>())
        if (Vehicle::DriverStatus* driver = vehicle->CurrentDriver.Get())
            controller->RemoveTarget(driver, true);
    // Looked up after the driver's removal, because a collider without an entity ends the method
    // here and the driver must be dropped regardless.
    HitEntity* entity = SeenEntity(other);
    if (!entity)
        return;
    controller->RemoveTarget(entity, true);
    if (DebugLog && Managers::GameManager::ShowDebugs)
        engine::Log::Info(entity->gameObject().Name());
}

void NPCSensor::Declare(engine::Declaration<NPCSensor>& d)
{
    d.Field("DebugLog", &NPCSensor::DebugLog).Field("SmartNpcController", &NPCSensor::SmartNpcController);
}

bool PlayerDetector::IsPlayer(const engine::Component& other)
{
    if (other.gameObject().CompareTag("Player"))
        return true;
    // Only the collider's own object is searched, not its parents, so the driver component has to
    // sit beside the collider.
    const auto* driver = other.gameObject().GetComponent<Vehicle::DriverStatus>();
    return driver && driver->Faction == Faction::Player;
}

void PlayerDetector::OnTriggerEnter(engine::Collider& other)
{
    // The event fires once per entering collider that qualifies, so a player with several tagged
    // colliders can raise it repeatedly.
    if (IsPlayer(other))
        onCharacterEnter.Invoke();
}

void PlayerDetector::Declare(engine::Declaration<PlayerDetector>& d)
{
    d.Field("onCharacterEnter", &PlayerDetector::onCharacterEnter);
}

ENGINE_REGISTER_TYPE(Game::Character::NPCSensor);
ENGINE_REGISTER_TYPE(Game::Character::PlayerDetector);

} // namespace Game::Character
