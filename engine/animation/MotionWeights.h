#pragma once

#include "engine/animation/AnimatorController.h"

#include <vector>

namespace engine {

// Weights of a blend tree's children for the given parameter values (they sum to 1); a single-clip motion
// gets one weight of 1.
void BlendWeights(const AnimatorMotion& motion, float x, float y, std::vector<float>& weights);

} // namespace engine
