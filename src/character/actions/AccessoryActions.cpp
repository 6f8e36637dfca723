/*
 * Hides worn accessories for a vehicle ride and brings them back by switching the holder objects
 * of skin slots, not the accessories themselves. Hiding asks the stuff manager what sits in each
 * slot and the item whether it hides in that kind of vehicle. Both actions reach the holders
 * through the hero context that Init stored.
 */
#include "src/character/actions/AccessoryActions.h"

#include "src/progress/StuffHelper.h"
#include "src/progress/StuffManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleModel.h"

#include "engine/core/Transform.h"

namespace Game::Character::PlayerActions {

namespace {

engine::GameObject* Placeholder(IPlayerContext* context, Game::SkinSlot slot)
{
    // A missing context, equipment component or holder gives null, and both callers then skip that
    // slot.
    Game::StuffHelper* stuff = context ? context->GetStuffHelper() : nullptr;
    engine::Transform* placeholder = stuff ? stuff->GetPlaceholder(slot) : nullptr;
    return placeholder ? &placeholder->gameObject() : nullptr;
}

} // namespace

void HideAccessorys::Act(std::span<engine::Object* const> theObjects)
{
    auto* vehicle = theObjects.empty() ? nullptr : dynamic_cast<Vehicle::DrivableVehicle*>(theObjects[0]);
    const StuffManager* stuff = StuffManager::Instance();
    if (!vehicle || !stuff)
        return;
    const Vehicle::VehicleSpecific* specific = vehicle->VehicleSpecificPrefab.Get();
    // A vehicle without a specific prefab counts as None, and each accessory still decides for
    // that kind.
    const Vehicle::VehicleList kind = specific ? specific->Name : Vehicle::VehicleList::None;
    for (const Game::SkinSlot slot : slots) {
        // The cast gives null for an empty slot as well as for an item that is no accessory.
        accessoryToCheck = dynamic_cast<Game::GameItemAccessory*>(stuff->ItemInSkinSlot(slot));
        if (!accessoryToCheck || !accessoryToCheck->HiddenIn(kind))
            continue;
        if (engine::GameObject* placeholder = Placeholder(context, slot))
            placeholder->SetActive(false);
    }
}

void HideAccessorys::Declare(engine::Declaration<HideAccessorys>& d)
{
    d.Inherit<BasePlayerAction>().Field("slots", &HideAccessorys::slots);
}

void ShowAccessorys::Act(std::span<engine::Object* const>)
{
    // The vehicle kind is not asked again; a hidden slot comes back only if this action's own list
    // names it.
    for (const Game::SkinSlot slot : slots)
        if (engine::GameObject* placeholder = Placeholder(context, slot))
            placeholder->SetActive(true);
}

void ShowAccessorys::Declare(engine::Declaration<ShowAccessorys>& d)
{
    d.Inherit<BasePlayerAction>().Field("slots", &ShowAccessorys::slots);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerActions::HideAccessorys);
ENGINE_REGISTER_TYPE(Game::Character::PlayerActions::ShowAccessorys);

} // namespace Game::Character::PlayerActions
