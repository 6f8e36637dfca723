/*
 * Answers the quests' questions about the hero from LastDrivableVehicle and the player reference,
 * and passes their requests to take a vehicle away on to the overload for drivable vehicles.
 */
#include "src/character/CharacterSensor.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/DrivableVehicle.h"
#include "src/vehicles/VehicleAccessories.h"

namespace Game::Character {

// Runs during static initialisation. The lambda looks the manager up when called, so it gives null
// until one is registered.
const bool questHeroInstalled = GlobalComponent::Qwest::IQuestHero::Install(
    []() -> GlobalComponent::Qwest::IQuestHero* { return PlayerInteractionsManager::Instance(); });

GlobalComponent::Qwest::IQuestVehicle* PlayerInteractionsManager::LastVehicle() const { return LastDrivableVehicle.Get(); }

bool PlayerInteractionsManager::HeroIsTransformer() const { return player && player->IsTransformer; }

// Parts of the last vehicle count as the hero's body, as does an object with a CharacterSource.
bool PlayerInteractionsManager::IsHeroBody(const engine::GameObject& object) const
{
    Vehicle::VehicleSource* source = object.GetComponent<Vehicle::VehicleSource>();
    const bool driven = source && source->RootVehicle() == LastDrivableVehicle.Get();
    return driven || object.GetComponent<CharacterSource>();
}

// The quests take away only the drivable vehicles they heard of.
void PlayerInteractionsManager::TakeVehicleAway(GlobalComponent::Qwest::IQuestVehicle& vehicle)
{
    // Any other kind of quest vehicle makes the cast null, and the request is dropped.
    if (auto* drivable = dynamic_cast<Vehicle::DrivableVehicle*>(&vehicle))
        TakeVehicleAway(*drivable);
}

} // namespace Game::Character
