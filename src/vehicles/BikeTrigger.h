#pragma once

#include "engine/core/GameObject.h"

namespace Game::Vehicle {

class VehicleController;

// The trigger volume round a two-wheeler's rider: anything solid it touches, but the hero himself, throws him
// off while he rides. Enabled by the two-wheeler while the hero is on it.
class BikeTrigger : public engine::Component {
public:
    static constexpr const char* CollisionSensorLayerName = "CollisionSensor";

    // Takes the controller of the vehicle above it.
    void Init();
    VehicleController* Controller() const { return controller.Get(); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<BikeTrigger>& d);

private:
    engine::Ref<VehicleController> controller;
    static inline int collisionSensorLayerNumber = -1;
};

} // namespace Game::Vehicle
