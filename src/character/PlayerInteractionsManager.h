#pragma once

#include "engine/core/GameObject.h"

#include <vector>

namespace Game::Character {

namespace CharacterController {
class Player;
}
} // namespace Game::Character

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Character {

// How every subsystem reaches the current hero.
class PlayerInteractionsManager : public engine::Component {
public:
    // The registered manager; none before the scene registers it.
    static PlayerInteractionsManager* Instance() { return instance.Get(); }
    // The current hero; none without a manager or a hero.
    static CharacterController::Player* Player();

    void SetPlayer(CharacterController::Player* hero) { player = hero; }

    // The hero sits in a vehicle.
    bool inVehicle = false;
    // The HUD's get-in-metro button, shown by the hero's sensor near a station.
    engine::Ref<engine::GameObject> GetInMetroButton;

    // A candidate for the get-in button, reported by the hero's sensor; once.
    void NewNearestVehicle(Vehicle::DrivableVehicle* vehicle);
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    const std::vector<engine::Ref<Vehicle::DrivableVehicle>>& NearestVehicles() const { return nearestVehicles; }
    // A vehicle in the way of the hero's walk to another one.
    void AddObstacle(Vehicle::DrivableVehicle* vehicle);
    void RemoveObstacles();

    void Awake() override;

    static void Declare(engine::Declaration<PlayerInteractionsManager>& d);

private:
    static inline engine::Ref<PlayerInteractionsManager> instance;
    engine::Ref<CharacterController::Player> player;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> nearestVehicles;
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> vehiclesWithObstacles;
};

} // namespace Game::Character
