#pragma once

#include "engine/math/Vector3.h"
#include "src/core/CurrentProvider.h"

namespace engine {
class Transform;
} // namespace engine

namespace Game::Character::Modes {

// What the third-person camera turns to when the hero starts to aim: the aim assistant's target. The
// targeting service sets itself as the current one when it wakes.
class IAutoAim : public CurrentProvider<IAutoAim> {
public:
    // The player switched the assistant on.
    virtual bool AutoAimOn() const = 0;
    // The target the assistant holds, if any, and where on it the aim goes (along the target's own axes).
    virtual const engine::Transform* AutoAimedAt() const = 0;
    virtual engine::Vector3 AutoAimOffset() const = 0;

protected:
    ~IAutoAim() = default;
};

} // namespace Game::Character::Modes
