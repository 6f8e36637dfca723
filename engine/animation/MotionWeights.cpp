/*
 * Turns one or two parameter values into a weight per blend-tree child. BlendWeights sizes and
 * zeroes the caller's vector, then passes it to the one- or two-dimensional helper. Both helpers
 * rely on that size and on at least one child, and the one-dimensional helper also on the zeros,
 * as it writes only the children that play.
 */
#include "engine/animation/MotionWeights.h"

#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {

namespace {
// Needs thresholds in ascending order. With thresholds 0, 2, 6 and x = 3, the second span gives t
// = 0.25, so the weights are 0, 0.75, 0.25.
void Weights1D(const std::vector<BlendChild>& children, float x, std::vector<float>& w)
{
    const std::size_t n = children.size();
    if (x <= children.front().threshold) {
        w.front() = 1.0f;
        return;
    }
    if (x >= children.back().threshold) {
        w.back() = 1.0f;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float a = children[i].threshold;
        const float b = children[i + 1].threshold;
        if (x >= a && x <= b) {
            // Equal neighbouring thresholds would divide by zero, so the lower child takes it all.
            const float t = b > a ? (x - a) / (b - a) : 0.0f;
            w[i] = 1.0f - t;
            w[i + 1] = t;
            return;
        }
    }
}

// Gradient-band interpolation: each child's weight falls off along the direction to every other child.
void WeightsCartesian(const std::vector<BlendChild>& children, float x, float y, std::vector<float>& w)
{
    const Vector2 p(x, y);
    float total = 0.0f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        float weight = 1.0f;
        const Vector2 pi = children[i].position;
        for (std::size_t j = 0; j < children.size() && weight > 0.0f; ++j) {
            if (i == j)
                continue;
            const Vector2 ij = children[j].position - pi;
            const float lengthSquared = Vector2::Dot(ij, ij);
            // Children at the same position have no direction between them and would divide by
            // zero.
            if (lengthSquared <= 0.0f)
                continue;
            // With children at (0,0) and (1,0) and p at (0.25,0), the first gets 1 - 0.25 = 0.75
            // and the second 0.25.
            weight = std::min(weight, Mathf::Clamp01(1.0f - Vector2::Dot(p - pi, ij) / lengthSquared));
        }
        w[i] = weight;
        total += weight;
    }
    // The raw weights need not sum to 1; if all are 0, the first child plays alone.
    if (total > 0.0f)
        for (float& value : w)
            value /= total;
    else
        w.front() = 1.0f;
}
} // namespace

void BlendWeights(const AnimatorMotion& motion, float x, float y, std::vector<float>& weights)
{
    if (motion.blendType == BlendTreeType::None || motion.children.empty()) {
        weights.assign(1, 1.0f);
        return;
    }
    weights.assign(motion.children.size(), 0.0f);
    if (motion.blendType == BlendTreeType::Simple1D)
        Weights1D(motion.children, x, weights);
    else
        WeightsCartesian(motion.children, x, y, weights);
}

} // namespace engine
