#pragma once

#include "src/camera/config/Param.h"

namespace Game::Character::Config {

// A number with the bounds of its editing slider. Nothing clamps `value` to [min, max]; the bounds blend
// along with it.
class RangeParam final : public Param {
public:
    RangeParam() = default;
    RangeParam(float value, float min, float max) : value(value), min(min), max(max) {}

    ConfigValue Type() const override { return ConfigValue::Range; }
    Serialization::Value::List Serialize() const override;
    std::optional<std::string> Deserialize(const Serialization::Value::List& list) override;
    std::optional<std::string> Outside(const Param& builtIn) const override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<RangeParam>(*this); }

    float value = 0.0f;
    float min = 0.0f;
    float max = 0.0f;
};

} // namespace Game::Character::Config
