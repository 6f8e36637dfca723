#pragma once

#include "engine/core/GameObject.h"

namespace Game::Traffic {

// A traffic light of the city; the stash list shows and hides it with its sector.
class TrafficLight : public engine::Component {
public:
    static void Declare(engine::Declaration<TrafficLight>&) {}
};

} // namespace Game::Traffic
