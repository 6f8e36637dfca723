#pragma once

#include <string>

namespace engine {

// Implemented by a component whose named floats clips may key (a colour channel, an anchored position): the
// animator finds the component on the track's object when it binds, and writes the float every update.
class AnimatedProperties {
public:
    virtual ~AnimatedProperties() = default;
    // The storage of a property, or null when the component has none of that name. It stays valid as long
    // as the component lives.
    virtual float* AnimatedFloat(const std::string& property) = 0;
};

} // namespace engine
