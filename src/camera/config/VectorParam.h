/*
 * Implements the two vector kinds with one template, choosing the kind and the number of
 * components at compile time. The file form is the kind name followed by the components. Vector
 * cells carry no bounds, so Outside keeps the base class's answer of none.
 */
#pragma once

#include "src/camera/Interpolation.h"
#include "src/camera/config/Param.h"
#include "src/camera/config/ParamElements.h"

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <type_traits>

namespace Game::Character::Config {

// A 2- or 3-component vector; blends with the same weight on every component.
template <typename V>
class VectorParam final : public Param {
    static_assert(std::is_same_v<V, engine::Vector2> || std::is_same_v<V, engine::Vector3>);
    static constexpr bool ThreeD = std::is_same_v<V, engine::Vector3>;

public:
    VectorParam() = default;
    explicit VectorParam(const V& value) : value(value) {}

    ConfigValue Type() const override { return ThreeD ? ConfigValue::Vector3 : ConfigValue::Vector2; }

    Serialization::Value::List Serialize() const override
    {
        Serialization::Value::List list{Serialization::Value(ConfigValueName(Type())), Serialization::Value(value.x),
                                        Serialization::Value(value.y)};
        // Must be resolved at compile time: a plain `if` would still compile value.z for the
        // two-component vector.
        if constexpr (ThreeD)
            list.emplace_back(value.z);
        return list;
    }

    std::optional<std::string> Deserialize(const Serialization::Value::List& list) override
    {
        // Reads straight into `value` without a temporary, because Read sets every component or
        // none. Vector2 needs three elements counting the name, Vector3 four.
        if constexpr (ThreeD)
            return ParamElements::Read(list, value.x, value.y, value.z);
        else
            return ParamElements::Read(list, value.x, value.y);
    }

    void Interpolate(const Param& p0, const Param& p1, float t) override
    {
        value = Utils::Interpolation::LerpS2(SameKind<VectorParam>(p0, Type()).value,
                                             SameKind<VectorParam>(p1, Type()).value, t);
    }

    void Set(const Param& p) override { value = SameKind<VectorParam>(p, Type()).value; }
    std::unique_ptr<Param> Clone() const override { return std::make_unique<VectorParam>(*this); }

    // Has no initializer: Make's make_unique call value-initializes the object, which zeroes it
    // first because the default constructor is defaulted. A hand-written constructor would lose
    // that step.
    V value;
};

using Vector2Param = VectorParam<engine::Vector2>;
using Vector3Param = VectorParam<engine::Vector3>;

} // namespace Game::Character::Config
