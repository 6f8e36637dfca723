#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
} // namespace engine

namespace Game::Character::Modes {

// What the third-person camera turns to when the hero starts to aim: the aim assistant's target. The
// targeting service sets itself as the current one when it wakes.
class IAutoAim {
public:
    // The player switched the assistant on.
    virtual bool AutoAimOn() const = 0;
    // The target the assistant holds, if any, and where on it the aim goes (along the target's own axes).
    virtual const engine::Transform* AutoAimedAt() const = 0;
    virtual engine::Vector3 AutoAimOffset() const = 0;

    static IAutoAim* Current() { return current.Get(); }
    static void SetCurrent(IAutoAim* aim) { current = aim; }

protected:
    ~IAutoAim() = default;

private:
    static inline engine::Ref<IAutoAim> current;
};

} // namespace Game::Character::Modes
