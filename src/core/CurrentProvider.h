#pragma once

#include "engine/core/Object.h"

namespace Game {

// The one current provider of an interface that a subsystem below reaches up through: the provider (a
// component) sets itself when it wakes, and a destroyed provider is none.
template <typename Interface>
class CurrentProvider {
public:
    static Interface* Current() { return current.Get(); }
    static void SetCurrent(Interface* provider) { current = provider; }

protected:
    ~CurrentProvider() = default;

private:
    static inline engine::Ref<Interface> current;
};

} // namespace Game
