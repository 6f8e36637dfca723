#pragma once

#include "src/character/actions/PlayerActionInterfaces.h"
#include "src/progress/StuffHelper.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::PlayerActions {

// The hero's context for its actions: the hero's equipment component, set on the template.
class SimplePlayerContext : public engine::Component, public IPlayerContext {
public:
    engine::Ref<Game::StuffHelper> StuffHelper;

    Game::StuffHelper* GetStuffHelper() override;

    static void Declare(engine::Declaration<SimplePlayerContext>& d);
};

} // namespace Game::Character::PlayerActions
