#pragma once

#include "src/input/SampleFilter.h"

#include "engine/math/Vector3.h"

namespace Game::Character::Input {

// Smooths positions.
class PositionFilter : public SampleFilter<engine::Vector3> {
public:
    using SampleFilter::SampleFilter;
    // Fills the history with v and takes it at once as the value.
    void Reset(const engine::Vector3& v)
    {
        Fill(v);
        AddSample(v);
    }
};

} // namespace Game::Character::Input
