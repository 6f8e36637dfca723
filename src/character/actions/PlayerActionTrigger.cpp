/*
 * Keeps the working list of one trigger's actions and runs it on a pull. Actions may be added
 * before Init, which puts the template's own in front and hands the context to all that are alive.
 * Until Init has run, a pull reaches just the added ones.
 */
#include "src/character/actions/PlayerActionTrigger.h"

namespace Game::Character::PlayerActions {

void PlayerActionTrigger::Init(IPlayerContext* context)
{
    std::vector<engine::Ref<IPlayerAction>> working;
    working.reserve(actions.size() + playerActions.size());
    for (const engine::Ref<BasePlayerAction>& action : actions)
        if (action)
            working.emplace_back(action.Get());
    // Actions added earlier go behind the template's: template A, B and added C give A, B, C. Each
    // call puts the template actions in front again, so Init is meant to run once.
    working.insert(working.end(), playerActions.begin(), playerActions.end());
    playerActions = std::move(working);
    for (const engine::Ref<IPlayerAction>& action : playerActions)
        if (action)
            action->Init(context);
}

void PlayerActionTrigger::Pull(std::span<engine::Object* const> theObjects)
{
    // An action destroyed since Init reads as null here and is skipped, while the rest keep their
    // order.
    for (const engine::Ref<IPlayerAction>& action : playerActions)
        if (action)
            action->Act(theObjects);
}

void PlayerActionTrigger::AddActions(std::span<IPlayerAction* const> incActions)
{
    // A null action fails the cast as well, so empty template entries are dropped here.
    for (IPlayerAction* action : incActions)
        if (dynamic_cast<engine::Object*>(action)) // actions are components; a Ref watches their life
            playerActions.emplace_back(action);
}

std::vector<IPlayerAction*> PlayerActionTrigger::GetActions() const
{
    std::vector<IPlayerAction*> out;
    for (const engine::Ref<IPlayerAction>& action : playerActions)
        if (action)
            out.push_back(action.Get());
    return out;
}

void PlayerActionTrigger::DeclareFields(engine::RecordFields<PlayerActionTrigger>& f)
{
    f.Field("triggerType", &PlayerActionTrigger::triggerType).Field("actions", &PlayerActionTrigger::actions);
}

} // namespace Game::Character::PlayerActions
