#pragma once

#include "src/camera/config/ConfigError.h"
#include "src/core/serialization/Value.h"

#include "engine/core/EnumNames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Character::Config {

// The kind of a parameter. The member names are also the kind names in the configuration files.
ENGINE_ENUM_OF(ConfigValue, std::int32_t, Bool = 0, Range = 1, Vector3 = 2, Vector2 = 3, String = 4, Selection = 5);

std::string_view ConfigValueName(ConfigValue kind);
// Exact, case-sensitive.
std::optional<ConfigValue> ParseConfigValue(std::string_view name);

// One named camera setting. The store keeps its own copies per map and blends them kind by kind.
class Param {
public:
    virtual ~Param() = default;

    virtual ConfigValue Type() const = 0;
    // The file form: the kind name, then the values.
    virtual Serialization::Value::List Serialize() const = 0;
    // Reads the file form. When the list does not fit (too short, elements that do not convert, values out
    // of range) the parameter stays as it was and the result says what is wrong.
    virtual std::optional<std::string> Deserialize(const Serialization::Value::List& list) = 0;
    // What is wrong with a value read from a file where the built-in table holds `builtIn` (of this kind):
    // a value outside the built-in bounds. None when it is sane.
    virtual std::optional<std::string> Outside(const Param& builtIn) const
    {
        (void)builtIn;
        return std::nullopt;
    }
    // This parameter's value at blend position t from p0 (start) to p1 (target); both of this kind.
    virtual void Interpolate(const Param& p0, const Param& p1, float t) = 0;
    // Copies p's value; p of this kind.
    virtual void Set(const Param& p) = 0;
    virtual std::unique_ptr<Param> Clone() const = 0;

    // A parameter of `kind` with zero or empty values.
    static std::unique_ptr<Param> Make(ConfigValue kind);

protected:
    Param() = default;
    Param(const Param&) = default;
    Param& operator=(const Param&) = default;

    // `p` as this parameter's own kind; another kind is a caller error.
    template <typename P>
    static const P& SameKind(const Param& p, ConfigValue expected)
    {
        if (const auto* same = dynamic_cast<const P*>(&p))
            return *same;
        throw ConfigError("a " + std::string(ConfigValueName(p.Type())) + " parameter used as a " +
                          std::string(ConfigValueName(expected)));
    }
};

} // namespace Game::Character::Config
