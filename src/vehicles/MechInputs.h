#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Game::Mech {

// What the walking machine's driver asks for in one physics step: the stick (x turn, y forward), the turn
// buttons, a pull back for the about-turn and the fire button.
struct MechInputs {
    engine::Vector3 camMove;
    engine::Vector2 move;
    engine::Vector3 lookPos;
    bool right90 = false;
    bool left90 = false;
    bool rotate180 = false;
    bool fire = false;
};

} // namespace Game::Mech
