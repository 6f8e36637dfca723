#pragma once

#include "src/character/actions/PlayerActionInterfaces.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::PlayerActions {

// The base of the actions placed on the hero template: keeps the hero's context and does nothing when acting.
class BasePlayerAction : public engine::Component, public IPlayerAction {
public:
    void Init(IPlayerContext* newContext) override { context = newContext; }
    void Act(std::span<engine::Object* const>) override {}

    static void Declare(engine::Declaration<BasePlayerAction>&) {}

protected:
    IPlayerContext* context = nullptr;
};

} // namespace Game::Character::PlayerActions
