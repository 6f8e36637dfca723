#pragma once

#include "src/quests/BaseTask.h"

namespace Game::GlobalComponent::Qwest {

// A quest: a chain of tasks, one of them current while the quest runs.
class Qwest {
public:
    virtual ~Qwest() = default;

    BaseTask* GetCurrentTask() const { return currentTask; }
    // The current task's target; none without a task.
    engine::Transform* GetQwestTarget() const { return currentTask ? currentTask->TaskTarget() : nullptr; }

protected:
    BaseTask* currentTask = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
