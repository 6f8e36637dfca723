#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "src/core/ZorvaSerializier.h"
#include "src/quests/IEvent.h"

#include <memory>
#include <string>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// One step of a quest: it starts, hears the game events the hub hands the current task of each active quest,
// and moves its quest on to NextTask or, when the player fails it, back to PrevTask. The kinds derive from it.
// The quest's task list owns the tasks; the links between them do not, so chains that loop back free cleanly.
class BaseTask : public IEvent {
public:
    std::string TaskText;
    std::weak_ptr<BaseTask> NextTask;
    std::weak_ptr<BaseTask> PrevTask;
    // Seconds added to a timed quest's countdown when this task becomes current.
    float AdditionalTimer = 0.0f;
    // Dialogs played when the task starts and when it ends well.
    std::string DialogData;
    std::string EndDialogData;

    // Plays the start dialog, unless a massacre task is under way.
    virtual void TaskStart();
    virtual void Init(Qwest* qwest) { CurrentQwest = qwest; }
    virtual void Cancel() { Target = nullptr; }
    void Finished() { Finished(true); }
    // Plays the end dialog when the task ended well.
    virtual void Finished(bool onSucces);
    virtual std::string TaskStatus() const { return TaskText; }
    // What the quest arrow, the minimap mark and the GPS point follow; none for a task without a place.
    virtual engine::Transform* TaskTarget() const { return Target.Get(); }
    // The quest the task belongs to; none before its quest starts.
    Qwest* GetCurrentQwest() const { return CurrentQwest; }

    // Plays a dialog text that is long enough to be one (see Qwest::IsDialog).
    static void StartDialog(const std::string& dialog);

    static void Describe(Serialization::TypeDescriptor<BaseTask>& d);

protected:
    engine::Ref<engine::Transform> Target;
    Qwest* CurrentQwest = nullptr;
};

} // namespace Game::GlobalComponent::Qwest
