#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Character {

// A trigger volume around a building's inside, or below the lowest ground: a hero who ends up in it is put down,
// at rest, on walkable ground nearby.
class DontGoTrowBuilding : public engine::Component {
public:
    // The layer a rescued hero must land on.
    static constexpr int WalkableLayer = 8;
    static constexpr int MaxTries = 131;

    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace Game::Character
