#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game::GlobalComponent::Qwest {

// One step of a quest; every task kind derives from it.
class BaseTask {
public:
    virtual ~BaseTask() = default;

    // What the quest arrow, the minimap mark and the GPS point follow; none for a task without a place.
    virtual engine::Transform* TaskTarget() const { return Target.Get(); }

protected:
    engine::Ref<engine::Transform> Target;
};

} // namespace Game::GlobalComponent::Qwest
