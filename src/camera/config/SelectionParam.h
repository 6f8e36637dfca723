#pragma once

#include "src/camera/config/Param.h"

#include <memory>
#include <vector>

namespace Game::Character::Config {

// One choice out of a list of option texts. Only the index blends (it switches at once); copies share the
// option list.
class SelectionParam final : public Param {
public:
    using Options = std::vector<std::string>;

    SelectionParam() : value(std::make_shared<const Options>()) {}
    SelectionParam(std::int32_t index, Options options)
        : index(index), value(std::make_shared<const Options>(std::move(options)))
    {
    }

    ConfigValue Type() const override { return ConfigValue::Selection; }
    Serialization::Value::List Serialize() const override;
    // The index must name one of the options.
    std::optional<std::string> Deserialize(const Serialization::Value::List& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    // Copies the index only; the options stay.
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override { return std::make_unique<SelectionParam>(*this); }

    // The index of the first option equal to `text` (exact), or −1.
    std::int32_t Find(const std::string& text) const;

    std::int32_t index = 0;
    // The option texts.
    std::shared_ptr<const Options> value;
};

} // namespace Game::Character::Config
