#pragma once

#include "src/input/SampleFilter.h"

#include "engine/math/Vector2.h"

namespace Game::Character::Input {

// Smooths 2-D input (sticks, pointer positions).
class InputFilter : public SampleFilter<engine::Vector2> {
public:
    using SampleFilter::SampleFilter;
    // Fills the history with v; GetValue() changes only with the next sample.
    void Reset(const engine::Vector2& v) { Fill(v); }
};

} // namespace Game::Character::Input
