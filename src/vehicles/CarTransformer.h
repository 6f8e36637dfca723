#pragma once

#include "engine/core/GameObject.h"

namespace Game::Vehicle {

// Marks the car form a transformer robot arrives in: nobody gets into it the ordinary way, and its health,
// defence and kill experience are those of its robot, which it turns into once its chase is over.
class CarTransformer : public engine::Component {
public:
    engine::Ref<engine::GameObject> NPCRobotPrefab;

    void Start() override;

    static void Declare(engine::Declaration<CarTransformer>& d);
};

} // namespace Game::Vehicle
