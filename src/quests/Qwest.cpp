/*
 * Runs one quest from its first task to its reward. Init prepares the tasks and starts the first;
 * after that MoveToTask and TaskFailed close the current task and pass the next one to EnterTask,
 * or end the quest through Complete or the hub's QwestFailed. currentTask is the state they share:
 * null means no task is running, and the status and target queries answer accordingly. The
 * countdown and dialogs are reached through QwestLinks, so the quest does not know who serves
 * them.
 */
#include "src/quests/Qwest.h"

#include "src/core/BaseProfile.h"
#include "src/quests/GameEventManager.h"
#include "src/quests/QwestFeed.h"
#include "src/services/analytics/AdaptableParameter.h"
#include "src/services/analytics/AnalyticsEventHelper.h"

#include <cmath>

namespace Game::GlobalComponent::Qwest {

void Qwest::PlayDialog(const std::string& dialog)
{
    // A text of two characters or fewer plays nothing: "ab" is skipped, "abc" is played.
    if (IsDialog(dialog))
        QwestLinks::StartDialog.Invoke(dialog);
}

void Qwest::Init()
{
    PlayDialog(StartDialog);
    // Every task gets its Init before the first one starts, so a starting task can count on the
    // others being set up.
    for (const std::shared_ptr<BaseTask>& task : TasksList)
        task->Init(this);
    if (IsTimeQwest())
        QwestLinks::StartCountdown.Invoke(TimerValue, this);
    QwestFeed(UI::MessageType::QuestStart, QwestTitle);
    currentTask = TasksList.empty() ? nullptr : TasksList.front().get();
    // The first task is started directly and not through EnterTask, so its AdditionalTimer adds
    // nothing to TimerValue.
    if (currentTask)
        currentTask->TaskStart();
    SendAnalyticsOnStart();
}

void Qwest::MoveToTask(BaseTask* task)
{
    if (currentTask)
        currentTask->Finished();
    if (task)
        EnterTask(*task);
    else
        Complete();
}

void Qwest::TaskFailed()
{
    // The lock keeps the previous task alive until it has been entered. With no current task there
    // is nothing to step back to either, and the quest fails.
    const std::shared_ptr<BaseTask> previous = currentTask ? currentTask->PrevTask.lock() : nullptr;
    if (!previous) {
        GameEventManager::Instance().QwestFailed(this);
        return;
    }
    currentTask->Finished(false);
    EnterTask(*previous);
}

void Qwest::EnterTask(BaseTask& task)
{
    currentTask = &task;
    // Also applies when a failure leads back to this task. An AdditionalTimer of 12.9 adds 12.9
    // seconds, but the feed shows 12.
    if (IsTimeQwest() && task.AdditionalTimer > 0.0f) {
        QwestLinks::AddAdditionalTime.Invoke(task.AdditionalTimer);
        QwestFeed(UI::MessageType::AddQuestTime, std::to_string(static_cast<int>(std::trunc(task.AdditionalTimer))));
    }
    task.TaskStart();
    GameEventManager::RefreshHubQwestArrow();
}

void Qwest::Complete()
{
    // Cleared first, so the calls below already see a quest without a target or a task line.
    currentTask = nullptr;
    PlayDialog(EndDialog);
    QwestFeed(UI::MessageType::QuestFinished, QwestTitle);
    if (IsTimeQwest())
        QwestLinks::EndCountdown.Invoke();
    Rewards.GiveReward();
    // The quest must outlive this call, as the analytics below still read it.
    GameEventManager::Instance().QwestResolved(this);
    SendAnalyticsOnEnd();
}

std::string Qwest::GetQwestStatus() const
{
    return QwestTitle + ": " + (currentTask ? currentTask->TaskStatus() : std::string());
}

std::string Qwest::TotalStartCountSaveKey() const
{
    return std::string(totalStartCountSavePrefix) + std::to_string(AnaltyicsIdentificator);
}

int Qwest::TotalStartCount()
{
    // -1 means not loaded yet. The first call reads the profile, with 0 for a quest never started,
    // and later calls use the cached number.
    if (totalStartCount < 0)
        totalStartCount = BaseProfile::ResolveValue(TotalStartCountSaveKey(), 0);
    return totalStartCount;
}

void Qwest::SendAnalyticsOnStart()
{
    Analytics::AnalyticsEventHelper::SendAnalyticsEvent(Analytics::EventsLabels::QuestStart,
                                                        std::to_string(AnaltyicsIdentificator));
    totalStartCount = TotalStartCount() + 1;
    BaseProfile::StoreValue(totalStartCount, TotalStartCountSaveKey());
}

void Qwest::SendAnalyticsOnEnd()
{
    Analytics::AnalyticsEventHelper::SendAnalyticsEvent(Analytics::EventsLabels::QuestDone,
                                                        std::to_string(AnaltyicsIdentificator));
    const Analytics::AdaptableParameter id(Analytics::AnalyticsParameterName::quest_id, AnaltyicsIdentificator);
    const Analytics::AdaptableParameter starts(Analytics::AnalyticsParameterName::quest_start, TotalStartCount());
    const Analytics::IAdaptableParameter* parameters[] = {&id, &starts};
    Analytics::AnalyticsEventHelper::SendParameterizedEvent(Analytics::AnalyticsEventName::quest_done, parameters);
}

void Qwest::Describe(Serialization::TypeDescriptor<Qwest>& d)
{
    // These strings are the member names in the quest document, so their spelling must stay as it
    // is. currentTask and the start count are run-time state and are not listed.
    d.Name("Game.GlobalComponent.Qwest.Qwest")
        .Member("Name", &Qwest::Name)
        .Member("QwestTitle", &Qwest::QwestTitle)
        .Member("Rewards", &Qwest::Rewards)
        .Member("ShowQwestCompletePanel", &Qwest::ShowQwestCompletePanel)
        .Member("TimerValue", &Qwest::TimerValue)
        .Member("RepeatableQuest", &Qwest::RepeatableQuest)
        .Member("MMMarkId", &Qwest::MMMarkId)
        .Member("TasksList", &Qwest::TasksList)
        .Member("ParentQwest", &Qwest::ParentQwest)
        .Member("QwestTree", &Qwest::QwestTree)
        .Member("StartPosition", &Qwest::StartPosition)
        .Member("AdditionalStartPointRadius", &Qwest::AdditionalStartPointRadius)
        .Member("StartDialog", &Qwest::StartDialog)
        .Member("EndDialog", &Qwest::EndDialog)
        .Member("AnaltyicsIdentificator", &Qwest::AnaltyicsIdentificator);
}

} // namespace Game::GlobalComponent::Qwest
