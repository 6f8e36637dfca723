#pragma once

#include "engine/core/GameObject.h"

#include <span>

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {

// The combat brain's animation driver; so far the ground smash it sets off.
class SmartHumanoidAnimationController : public engine::Component {
public:
    // The pooled blast of the smash.
    engine::Ref<engine::GameObject> SmashPrefab;

    // Sets the blast off a metre in front of the NPC, caused by `owner`, sparing `ignored`; nothing without one.
    void Smash(Character::HitEntity* owner, std::span<engine::GameObject* const> ignored);

    static void Declare(engine::Declaration<SmartHumanoidAnimationController>& d);
};

} // namespace Game::NPC
