#pragma once

#include "engine/core/GameObject.h"

namespace Game::GlobalComponent {

// A fixed spawn point that keeps one object alive in the world; the stash list shows and hides it with its
// sector.
class ObjectRespawner : public engine::Component {
public:
    static void Declare(engine::Declaration<ObjectRespawner>&) {}
};

} // namespace Game::GlobalComponent
