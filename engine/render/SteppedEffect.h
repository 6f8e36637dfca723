#pragma once

#include <cstddef>

namespace engine {

// An effect whose state moves on with time once a frame (a particle system, a trail), while it has work to
// do; the render module's effect system steps it.
class SteppedEffect {
public:
    // Advances by `deltaTime` seconds; false when it has nothing left to do until it is woken again.
    virtual bool Step(float deltaTime) = 0;

protected:
    ~SteppedEffect() = default;

private:
    friend class EffectRegistry;
    std::size_t steppedIndex = static_cast<std::size_t>(-1);
};

} // namespace engine
