#pragma once

#include "engine/core/GameObject.h"

namespace Game::Vehicle {

// A body that turns between a robot and a car. Its forms come with the transforming heroes and robots; what
// the rest of the game reads so far is only that a body is one.
class Transformer : public engine::Component {
public:
    static void Declare(engine::Declaration<Transformer>&) {}
};

} // namespace Game::Vehicle
