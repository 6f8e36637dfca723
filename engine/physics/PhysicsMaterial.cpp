/*
 * Mixes a surface value of two colliders into one number.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>

namespace engine {

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB)
{
    // std::max can choose the rule because the enumerators' numbers follow the precedence: Minimum
    // (1) against Multiply (2) yields the product.
    switch (std::max(ruleA, ruleB)) {
    case PhysicsMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicsMaterialCombine::Multiply:
        return a * b;
    case PhysicsMaterialCombine::Maximum:
        return std::max(a, b);
    case PhysicsMaterialCombine::Average:
        break;
    }
    return 0.5f * (a + b);
}

ENGINE_REGISTER_TYPE(PhysicsMaterial);

} // namespace engine
