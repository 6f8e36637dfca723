#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace Game::GlobalComponent::Qwest {

class Qwest;

// A quest's start marker in the city, taken from the pool: the hero walking into it starts the quest and
// the marker goes back to the pool.
class QwestStart : public engine::Component {
public:
    // The quest it starts.
    GlobalComponent::Qwest::Qwest* Qwest = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Declare(engine::Declaration<QwestStart>&) {}
};

} // namespace Game::GlobalComponent::Qwest
