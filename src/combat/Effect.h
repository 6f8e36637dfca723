#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "src/core/IInitable.h"

namespace Game::Combat {

// Base of the pooled effects: the pool sets them up when taken and tears them down when given back.
class Effect : public engine::Component, public GlobalComponent::IInitable {
public:
    void Init() override {}
    void DeInit() override {}

    static void Declare(engine::Declaration<Effect>&) {}
};

} // namespace Game::Combat
