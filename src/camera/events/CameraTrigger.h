#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Events {

// Marks the objects camera event zones react to.
class CameraTrigger final : public engine::Component {
public:
    static void Declare(engine::Declaration<CameraTrigger>&) {}
};

} // namespace Game::Character::Events
