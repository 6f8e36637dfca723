/*
 * Stores, checks and blends a number together with its bounds. A file list passes through
 * Deserialize, which checks it against itself, while Outside compares the value with the built-in
 * table's bounds.
 */
#include "src/camera/config/RangeParam.h"

#include "src/camera/Interpolation.h"
#include "src/camera/config/ParamElements.h"

#include <fmt/format.h>

namespace Game::Character::Config {

using Utils::Interpolation;

Serialization::Value::List RangeParam::Serialize() const
{
    return {Serialization::Value(ConfigValueName(Type())), Serialization::Value(value), Serialization::Value(min),
            Serialization::Value(max)};
}

std::optional<std::string> RangeParam::Deserialize(const Serialization::Value::List& list)
{
    // Read into a temporary, so that reversed bounds found after a successful read still leave
    // this parameter untouched.
    RangeParam read;
    if (auto problem = ParamElements::Read(list, read.value, read.min, read.max))
        return problem;
    // Equal bounds pass; only min above max is refused.
    if (read.min > read.max)
        return fmt::format("has its bounds reversed ({} > {})", read.min, read.max);
    *this = read;
    return std::nullopt;
}

std::optional<std::string> RangeParam::Outside(const Param& builtIn) const
{
    // The built-in bounds count here, not the ones read: value 150 with bounds 0 to 200
    // deserializes, yet is reported against a built-in 20 to 100. Both ends are allowed.
    const auto& bounds = SameKind<RangeParam>(builtIn, Type());
    if (value < bounds.min || value > bounds.max)
        return fmt::format("is {}, outside {}..{}", value, bounds.min, bounds.max);
    return std::nullopt;
}

void RangeParam::Interpolate(const Param& p0, const Param& p1, float t)
{
    // Both kinds are checked before anything is assigned, so a mismatch throws with this parameter
    // unchanged.
    const auto& from = SameKind<RangeParam>(p0, Type());
    const auto& to = SameKind<RangeParam>(p1, Type());
    value = Interpolation::LerpS2(from.value, to.value, t);
    min = Interpolation::LerpS2(from.min, to.min, t);
    max = Interpolation::LerpS2(from.max, to.max, t);
}

void RangeParam::Set(const Param& p)
{
    const auto& other = SameKind<RangeParam>(p, Type());
    value = other.value;
    min = other.min;
    max = other.max;
}

} // namespace Game::Character::Config
