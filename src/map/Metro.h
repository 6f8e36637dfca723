#pragma once

#include "engine/core/GameObject.h"

namespace Game::MapStuff {

// A metro station; its colliders are what the hero's sensor finds.
class Metro : public engine::Component {
public:
    static void Declare(engine::Declaration<Metro>&) {}
};

} // namespace Game::MapStuff
