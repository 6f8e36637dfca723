#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::Traffic {

class TrafficDriver;

// Keeps the city's traffic alive around the player; the first one created registers as the instance.
class TrafficManager : public engine::Component {
public:
    // Throws std::runtime_error "TrafficManager is not initialized" when none has registered.
    static TrafficManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    void Awake() override;

    // The transformer cars' spawn interval counts from now (the hero came back to life).
    void ResetTransformersSpawnTime();
    // A traffic vehicle too far from the player: back to its pool.
    void TrafficVehicleOutOfRange(Vehicle::DrivableVehicle* vehicle, TrafficDriver* driver);
    // Game time of the last transformer spawn.
    float LastTransformerSpawnTime() const { return lastTransformerSpawnTime; }

    static void Declare(engine::Declaration<TrafficManager>&) {}

private:
    static inline engine::Ref<TrafficManager> instance;
    float lastTransformerSpawnTime = 0.0f;
};

} // namespace Game::Traffic
