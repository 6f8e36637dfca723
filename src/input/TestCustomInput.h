#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Character::Examples {

// Demo driver of the custom preset: every frame clears the slots and, while the custom preset is current,
// zooms by wheel, picks a waypoint when the left button is released over the world and pans while it is held.
class TestCustomInput : public engine::Component {
public:
    void Update() override;

    static void Declare(engine::Declaration<TestCustomInput>&) {}
};

} // namespace Game::Character::Examples
