/*
 * Implements the parameter interface for values that have no in-between, a bool or a string.
 * Interpolate goes through Set, which copies the value of another parameter after SameKind has
 * matched it to this kind.
 */
#pragma once

#include "src/camera/config/Param.h"
#include "src/camera/config/ParamElements.h"

#include <string>
#include <type_traits>

namespace Game::Character::Config {

// A flag or a text: does not blend, it takes the target's value at once.
template <typename T>
class DiscreteParam final : public Param {
    // Type() reports whatever is not a bool as String, so a third type would be mislabelled.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::string>);

public:
    DiscreteParam() = default;
    explicit DiscreteParam(T value) : value(std::move(value)) {}

    ConfigValue Type() const override { return std::is_same_v<T, bool> ? ConfigValue::Bool : ConfigValue::String; }

    Serialization::Value::List Serialize() const override
    {
        return {Serialization::Value(ConfigValueName(Type())), Serialization::Value(value)};
    }
    std::optional<std::string> Deserialize(const Serialization::Value::List& list) override
    {
        return ParamElements::Read(list, value);
    }
    // The start value and the float play no part: going from false to true gives true even at 0.
    void Interpolate(const Param&, const Param& p1, float) override { Set(p1); }
    void Set(const Param& p) override { value = SameKind<DiscreteParam>(p, Type()).value; }
    std::unique_ptr<Param> Clone() const override { return std::make_unique<DiscreteParam>(*this); }

    T value{};
};

using BoolParam = DiscreteParam<bool>;
using StringParam = DiscreteParam<std::string>;

} // namespace Game::Character::Config
