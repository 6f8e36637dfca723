#pragma once

#include "src/character/actions/BasePlayerAction.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

#include <vector>

namespace Game::Character::PlayerActions {

// One trigger type of the hero template with the actions that run, in order, when it is pulled.
class PlayerActionTrigger : public IPlayerActionTrigger {
public:
    PlayerActionTriggerTypes triggerType = PlayerActionTriggerTypes::Default;
    // Set on the template.
    std::vector<engine::Ref<BasePlayerAction>> actions;

    PlayerActionTriggerTypes GetType() const override { return triggerType; }
    // The working list becomes the template actions followed by those added so far; each is initialised once.
    void Init(IPlayerContext* context) override;
    void Pull(std::span<engine::Object* const> theObjects) override;
    void AddActions(std::span<IPlayerAction* const> incActions) override;
    // The working list; actions destroyed since are left out.
    std::vector<IPlayerAction*> GetActions() const override;

    static void DeclareFields(engine::RecordFields<PlayerActionTrigger>& f);

private:
    std::vector<engine::Ref<IPlayerAction>> playerActions;
};

} // namespace Game::Character::PlayerActions
