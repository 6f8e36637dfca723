#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace engine {
class Rigidbody;
}

namespace Game::Vehicle {

class DrivableVehicle;

// The driver of cars that leave the road network: police cars chasing a wanted player, transformer cars. The
// traffic manager parents a pooled one to a car and starts it; until the chase itself is driven, the car stands
// braked where it was placed.
class Autopilot : public engine::Component {
public:
    bool DriverExit = false;      // its officers got out
    bool DriverWasKilled = false; // the officer who got out died

    // Starts the chase with the car's body.
    void InitChase(engine::Rigidbody* rootBody);
    // Stops: the traffic manager takes it back with its car.
    void DeInit();
    // Stops listening to the death of the officer who got out.
    virtual void ChangeDropedCopKillEvent() {}

    DrivableVehicle* Vehicle() const { return drivableVehicle.Get(); }
    engine::Rigidbody* Root() const { return rootBody.Get(); }
    bool IsWorking() const { return isWorking; }

    static void Declare(engine::Declaration<Autopilot>& d);

private:
    engine::Ref<DrivableVehicle> drivableVehicle;
    engine::Ref<engine::Rigidbody> rootBody;
    bool isWorking = false;
};

// The autopilot whose car turns into a robot instead of letting passengers out.
class TransformerAutopilot : public Autopilot {
public:
    static void Declare(engine::Declaration<TransformerAutopilot>& d) { d.Inherit<Autopilot>(); }
};

} // namespace Game::Vehicle
