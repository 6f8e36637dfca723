#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

namespace engine {
class Collider;
}

namespace Game::Vehicle {

class Autopilot;

// One sensor box of an autopilot: while a collider stays inside it, it tells the autopilot above it which
// side sees something.
class CollisionTrigger : public engine::Component {
public:
    ENGINE_NESTED_ENUM(Sensor, Front = 0, Right = 1, Left = 2, RightBlocking = 3, LeftBlocking = 4);

    Sensor SensorType = Sensor::Front;

    Autopilot* Owner() const { return autopilot.Get(); }

    void Awake() override;
    // Only while its autopilot is still unknown (a box made before it was parented).
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;

    static void Declare(engine::Declaration<CollisionTrigger>& d);

private:
    engine::Ref<Autopilot> autopilot;
};

} // namespace Game::Vehicle
