#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

namespace engine {

// How two colliders' friction and bounciness values mix: the rule of either side with the higher precedence
// (Average < Minimum < Multiply < Maximum) wins.
ENGINE_ENUM(PhysicsMaterialCombine, Average = 0, Minimum = 1, Multiply = 2, Maximum = 3);

// Surface properties shared by colliders; a configuration asset ("Config/Physics/Ice") or made in code.
class PhysicsMaterial : public Asset {
public:
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    static float Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB);

    static void Declare(Declaration<PhysicsMaterial>& d)
    {
        d.Field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
            .Field("staticFriction", &PhysicsMaterial::staticFriction)
            .Field("bounciness", &PhysicsMaterial::bounciness)
            .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
            .Field("bounceCombine", &PhysicsMaterial::bounceCombine);
    }
};

} // namespace engine
