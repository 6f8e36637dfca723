/*
 * Gives quest tasks their common start and end: the dialogs, the letting go of the target, and the
 * description of the settings that the task kinds inherit.
 */
#include "src/quests/BaseTask.h"

#include "src/quests/GameEventManager.h"
#include "src/quests/Qwest.h"

namespace Game::GlobalComponent::Qwest {

void BaseTask::TaskStart()
{
    // The existence test comes first because Instance throws without a hub; with no hub the dialog
    // still plays.
    if (!GameEventManager::InstanceExists() || !GameEventManager::Instance().MassacreTaskActive)
        StartDialog(DialogData);
}

void BaseTask::Finished(bool onSucces)
{
    if (onSucces)
        StartDialog(EndDialogData);
    Target = nullptr;
}

void BaseTask::StartDialog(const std::string& dialog) { Qwest::PlayDialog(dialog); }

void BaseTask::Describe(Serialization::TypeDescriptor<BaseTask>& d)
{
    d.Name("Game.GlobalComponent.Qwest.BaseTask")
        .Member("TaskText", &BaseTask::TaskText)
        .Member("NextTask", &BaseTask::NextTask)
        .Member("PrevTask", &BaseTask::PrevTask)
        .Member("AdditionalTimer", &BaseTask::AdditionalTimer)
        .Member("DialogData", &BaseTask::DialogData)
        .Member("EndDialogData", &BaseTask::EndDialogData);
}

} // namespace Game::GlobalComponent::Qwest
