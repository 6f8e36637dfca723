#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Rigidbody;
}

namespace Game::Vehicle {

// A wreck left by an exploded vehicle: it throws its wheels off to both sides, and when its time is up puts
// them back where they were on it before it goes back to its pool.
class DestroyedCar : public engine::Component {
public:
    struct StartedTranform {
        engine::Ref<engine::Transform> Object;
        engine::Vector3 LocalPosition;
        engine::Quaternion LocalRotation;
    };

    std::vector<engine::Ref<engine::Rigidbody>> LeftWheels;
    std::vector<engine::Ref<engine::Rigidbody>> RightWheels;
    float WheelPushStrength = 10.0f;

    // Records the wheels' places the first time (a wreck without any is told once), then throws them off.
    void Init();
    // After `delay` seconds the wheels are put back and the wreck returns to its pool.
    void DeInitWithDelay(float delay);

    const std::vector<StartedTranform>& StartedTranforms() const { return startedTranforms; }

    static void Declare(engine::Declaration<DestroyedCar>& d);

private:
    void Throw(const std::vector<engine::Ref<engine::Rigidbody>>& wheels, const engine::Vector3& force) const;
    engine::Routine PutBackAfter(float delay);

    std::vector<StartedTranform> startedTranforms;
    bool recorded = false;
};

} // namespace Game::Vehicle
