#pragma once

#include "engine/core/TypeOf.h"

namespace Game::Character {

// Its object hears trigger-stay reports; the handler itself has nothing to do.
class ActivateOnTriggerStayHack : public engine::Component {
public:
    void OnTriggerStay(engine::Collider&) override {}
};

} // namespace Game::Character
