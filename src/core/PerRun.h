#pragma once

#include "engine/core/Runtime.h"

#include <cstdint>
#include <utility>

namespace Game {

// A game-wide value that lives for one run of the runtime: the first read in a new runtime finds it back at
// its initial value, so what one run left in a static never reaches the next (tests make many runs). Main
// thread only.
template <typename T>
class PerRun {
public:
    explicit PerRun(T initial) : initial(initial), value(std::move(initial)) {}

    T& Get()
    {
        const std::uint64_t current = engine::Runtime::Exists() ? engine::Runtime::Current().Generation() : 0;
        if (current != run) {
            run = current;
            value = initial;
        }
        return value;
    }

private:
    T initial;
    T value;
    std::uint64_t run = 0;
};

} // namespace Game
