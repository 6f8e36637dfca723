/*
 * Turns the hero's trigger contacts into reactions: entering one can make an NPC greet, while
 * staying in one keeps passing the vehicle or metro found there to the managers.
 */
#include "src/character/CharacterSensor.h"

#include "engine/physics/Collider.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/map/Metro.h"
#include "src/map/MetroManager.h"
#include "src/npc/TalkingObject.h"
#include "src/vehicles/DrivableVehicle.h"

namespace Game::Character {

void CharacterSensor::ProceedOnEnter(engine::Collider& other)
{
    auto* talking = other.gameObject().GetComponentInParent<NPC::TalkingObject>();
    if (talking && talking->IsGreetingAvaible())
        talking->TalkPhraseOfType(NPC::PhraseType::Greeting);
}

void CharacterSensor::ProceedOnStay(engine::Collider& other)
{
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    CharacterController::Player* hero = PlayerInteractionsManager::Player();
    if (!interactions || !hero)
        return;
    // The lookup goes up the parents, so a collider on part of a vehicle finds the vehicle too.
    // While MoveToCar is set, the vehicle is reported as an obstacle instead of as the nearest
    // one.
    if (auto* vehicle = other.gameObject().GetComponentInParent<Vehicle::DrivableVehicle>()) {
        if (hero->MoveToCar)
            interactions->AddObstacle(vehicle);
        else
            interactions->NewNearestVehicle(vehicle);
    }
    auto* metro = other.gameObject().GetComponentInParent<MapStuff::Metro>();
    // A hero in the Fly state gets neither the button nor a new CurrentMetro.
    if (!metro || hero->defMoveState == CharacterController::Player::MoveState::Fly)
        return;
    // A missing button does not stop CurrentMetro from being set below.
    if (engine::GameObject* button = interactions->GetInMetroButton.Get())
        button->SetActive(true);
    if (MapStuff::MetroManager::InstanceExists())
        MapStuff::MetroManager::Instance().CurrentMetro = metro;
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterSensor);
ENGINE_REGISTER_TYPE(Game::Character::CharacterSensorLight);
ENGINE_REGISTER_TYPE(Game::Character::CharacterSource);

} // namespace Game::Character
