#pragma once

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "src/quests/BaseTask.h"
#include "src/quests/UniversalReward.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// Where a quest hands the work that other parts of the game do: the dialogs and the timed quests' countdown.
// Each is skipped while nothing is attached.
struct QwestLinks {
    static inline engine::Slot<const std::string&> StartDialog;
    static inline engine::Slot<float, Qwest*> StartCountdown;
    static inline engine::Slot<float> AddAdditionalTime;
    static inline engine::Slot<> EndCountdown;
};

// A quest: plain data read from the quest document, a chain of tasks of which one is current while it runs.
// The document's quest list owns the quests; a quest owns its tasks and the quests it opens (QwestTree),
// and its parent link does not own.
class Qwest {
public:
    static constexpr std::string_view totalStartCountSavePrefix = "totalStartCount";
    // Dialog texts this long or shorter are not dialogs.
    static constexpr std::size_t MinCharDialogLength = 2;

    std::string Name;
    std::string QwestTitle;
    UniversalReward Rewards;
    bool ShowQwestCompletePanel = false;
    // Seconds to finish in; above 0 makes a timed quest.
    float TimerValue = 0.0f;
    bool RepeatableQuest = false;
    // The child of the hub's minimap-mark container that marks the start; -1 for none.
    int MMMarkId = -1;
    // That mark, found when first shown.
    engine::Ref<engine::Transform> MarkForMiniMap;
    std::vector<std::shared_ptr<BaseTask>> TasksList;
    std::weak_ptr<Qwest> ParentQwest;
    // The quests placed when this one resolves.
    std::vector<std::shared_ptr<Qwest>> QwestTree;
    engine::Vector3 StartPosition;
    float AdditionalStartPointRadius = 0.0f;
    std::string StartDialog;
    std::string EndDialog;
    int AnaltyicsIdentificator = 0;

    virtual ~Qwest() = default;

    bool IsTimeQwest() const { return TimerValue > 0.0f; }

    // Starts the quest: its dialog, its tasks, the countdown of a timed quest, the feed line, the first task.
    void Init();
    // Ends the current task well and makes `task` current; none finishes the quest.
    virtual void MoveToTask(BaseTask* task);
    // The current task failed: it ends as a failure and its PrevTask becomes current; without one the quest
    // fails.
    void TaskFailed();

    BaseTask* GetCurrentTask() const { return currentTask; }
    // The current task's target; none without a task.
    engine::Transform* GetQwestTarget() const { return currentTask ? currentTask->TaskTarget() : nullptr; }
    // The title and the current task's line.
    std::string GetQwestStatus() const;
    std::string TotalStartCountSaveKey() const;
    // The number of starts so far on this device.
    int TotalStartCount();

    // Whether a dialog text is long enough to play.
    static bool IsDialog(const std::string& dialog) { return dialog.size() > MinCharDialogLength; }
    static void PlayDialog(const std::string& dialog);

    static void Describe(Serialization::TypeDescriptor<Qwest>& d);

protected:
    BaseTask* currentTask = nullptr;

private:
    void EnterTask(BaseTask& task);
    void Complete();
    // The analytics events of the start and the end, with the start count.
    void SendAnalyticsOnStart();
    void SendAnalyticsOnEnd();

    int totalStartCount = -1;
};

} // namespace Game::GlobalComponent::Qwest
