#pragma once

#include "src/character/Player.h"

#include "engine/core/Transform.h"

namespace Game::Character {

// The hero's skeleton (or its hips): under his model, or on his own object when the animator is there.
inline engine::Transform* HeroBone(CharacterController::Player& hero, bool hips)
{
    if (engine::Transform* bone = hips ? hero.GetHips() : hero.GetMetarig())
        return bone;
    return hero.transform().Find(hips ? "metarig/hips" : "metarig");
}

} // namespace Game::Character
