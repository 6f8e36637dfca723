#pragma once

#include "src/character/actions/PlayerActionTrigger.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

#include <map>
#include <vector>

namespace Game::Character::PlayerActions {

// On the hero: the template's triggers by type. Entries of one type form one trigger whose actions run in
// template order; set up when the hero is created, with the hero's context component.
class PlayerActionController : public engine::Component, public IPlayerActionController {
public:
    // Set on the template.
    std::vector<PlayerActionTrigger> triggers;

    void Awake() override;
    void Init(IPlayerContext* context) override;
    // Pulls the trigger of that type; nothing when the template has none.
    void PullActionTrigger(PlayerActionTriggerTypes trigger, std::span<engine::Object* const> theObjects) override;

    static void Declare(engine::Declaration<PlayerActionController>& d);

private:
    std::map<PlayerActionTriggerTypes, PlayerActionTrigger*> triggersMap;
};

} // namespace Game::Character::PlayerActions
