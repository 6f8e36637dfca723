#pragma once

#include "engine/core/GameObject.h"

namespace Game {

// A marker component without data or behaviour.
class Namespace : public engine::Component {
public:
    static void Declare(engine::Declaration<Namespace>&) {}
};

} // namespace Game
