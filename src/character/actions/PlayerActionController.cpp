/*
 * Sorts the template's triggers by type when the hero awakes, then passes each pull to the one
 * trigger kept for that type. The map points into the triggers vector, so that vector must not
 * grow or be replaced afterwards.
 */
#include "src/character/actions/PlayerActionController.h"

#include "engine/core/GameObject.h"

namespace Game::Character::PlayerActions {

void PlayerActionController::Awake() { Init(GetComponent<IPlayerContext>()); }

void PlayerActionController::Init(IPlayerContext* context)
{
    for (PlayerActionTrigger& trigger : triggers) {
        auto [mapped, added] = triggersMap.emplace(trigger.GetType(), &trigger);
        // If two entries share a type, the first with actions A and B and the second with C, the
        // first ends up running A, B, C.
        if (added)
            continue;
        std::vector<IPlayerAction*> more;
        for (const engine::Ref<BasePlayerAction>& action : trigger.actions)
            more.push_back(action.Get());
        mapped->second->AddActions(more);
    }
    // Initialising waits until the merging is done, so actions taken from later entries get the
    // context too.
    for (auto& [type, trigger] : triggersMap)
        trigger->Init(context);
}

void PlayerActionController::PullActionTrigger(PlayerActionTriggerTypes trigger, std::span<engine::Object* const> theObjects)
{
    if (auto found = triggersMap.find(trigger); found != triggersMap.end())
        found->second->Pull(theObjects);
}

void PlayerActionController::Declare(engine::Declaration<PlayerActionController>& d)
{
    d.Field("triggers", &PlayerActionController::triggers);
}

ENGINE_REGISTER_TYPE(Game::Character::PlayerActions::PlayerActionController);

} // namespace Game::Character::PlayerActions
