/*
 * Turns a solid touch on the trigger volume into a DropFrom call on the controller that Init took
 * from the vehicle above, provided the hero is riding at that moment.
 */
#include "src/vehicles/BikeTrigger.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleController.h"

#include "engine/core/Layers.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace Game::Vehicle {

void BikeTrigger::Awake()
{
    // The layer number is static, shared by the triggers, so it is looked up only while still
    // negative.
    if (collisionSensorLayerNumber < 0)
        collisionSensorLayerNumber = engine::Layers::NameToLayer(CollisionSensorLayerName);
}

void BikeTrigger::Init()
{
    const DrivableVehicle* vehicle = gameObject().GetComponentInParent<DrivableVehicle>();
    controller = vehicle ? vehicle->Controller() : nullptr;
}

void BikeTrigger::OnTriggerEnter(engine::Collider& other)
{
    // Other volumes (zones, sensors) are not something to hit.
    if (!Enabled() || other.IsTrigger() || other.gameObject().Layer() == collisionSensorLayerNumber ||
        other.gameObject().GetComponentInParent<Character::CharacterController::Player>())
        return;
    // With no controller from Init, or one that is disabled or on an inactive object, the touch is
    // ignored, as it is while the hero is on foot.
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    VehicleController* driving = controller.Get();
    if (!interactions || !interactions->inVehicle || !driving || !driving->Enabled() ||
        !driving->gameObject().ActiveInHierarchy())
        return;
    driving->DropFrom();
}

void BikeTrigger::Declare(engine::Declaration<BikeTrigger>&) {}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::BikeTrigger);
