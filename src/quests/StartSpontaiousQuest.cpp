/*
 * Binds the list of branches and the branch on offer to their field names; choosing or starting a
 * branch is left to other code.
 */
#include "src/quests/StartSpontaiousQuest.h"

namespace Game::GlobalComponent::Qwest {

void StartSpontaiousQuest::Declare(engine::Declaration<StartSpontaiousQuest>& d)
{
    d.Field("spontaneousQuestBranches", &StartSpontaiousQuest::spontaneousQuestBranches)
        .Field("spontaneousQuestBranche", &StartSpontaiousQuest::spontaneousQuestBranche);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::Qwest::StartSpontaiousQuest);

} // namespace Game::GlobalComponent::Qwest
