#pragma once

#include "engine/core/GameObject.h"

namespace Game::Character {

class HitEntity;

// The owner of the current hero; so far the hero's line of sight that alarms ask for.
class PlayerManager : public engine::Component {
public:
    // The layers that block the hero's sight.
    int PlayerSignlineMask = ~0;

    // The registered manager; throws "PlayerManager is not initialized" when there is none.
    static PlayerManager& Instance();

    // Whether the hero sees the target's aim point: nothing on PlayerSignlineMask lies on the line between
    // the two aim points within `maxDistance`. False without a hero.
    bool OnPlayerSignline(const HitEntity& target, float maxDistance) const;

    void Awake() override;

    static void Declare(engine::Declaration<PlayerManager>& d);

private:
    static inline engine::Ref<PlayerManager> instance;
};

} // namespace Game::Character
