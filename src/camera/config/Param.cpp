/*
 * Translates parameter kinds to their file names and back, and creates an empty parameter of a
 * given kind. Both lookups scan the same list, so the name written for a listed kind reads back as
 * that kind.
 */
#include "src/camera/config/Param.h"

#include "src/camera/config/DiscreteParam.h"
#include "src/camera/config/RangeParam.h"
#include "src/camera/config/SelectionParam.h"
#include "src/camera/config/VectorParam.h"

#include <array>
#include <utility>

namespace Game::Character::Config {

namespace {

// A new kind needs an entry here and a case in Make. Without the entry its name would come out as
// "?", which ParseConfigValue does not accept.
constexpr std::array<std::pair<ConfigValue, std::string_view>, 6> KindNames{{
    {ConfigValue::Bool, "Bool"},
    {ConfigValue::Range, "Range"},
    {ConfigValue::Vector3, "Vector3"},
    {ConfigValue::Vector2, "Vector2"},
    {ConfigValue::String, "String"},
    {ConfigValue::Selection, "Selection"},
}};

} // namespace

std::string_view ConfigValueName(ConfigValue kind)
{
    for (const auto& [member, name] : KindNames) {
        if (member == kind)
            return name;
    }
    return "?";
}

std::optional<ConfigValue> ParseConfigValue(std::string_view name)
{
    for (const auto& [member, memberName] : KindNames) {
        if (memberName == name)
            return member;
    }
    return std::nullopt;
}

std::unique_ptr<Param> Param::Make(ConfigValue kind)
{
    switch (kind) {
    case ConfigValue::Bool:
        return std::make_unique<BoolParam>();
    case ConfigValue::Range:
        return std::make_unique<RangeParam>();
    case ConfigValue::Vector3:
        return std::make_unique<Vector3Param>();
    case ConfigValue::Vector2:
        return std::make_unique<Vector2Param>();
    case ConfigValue::String:
        return std::make_unique<StringParam>();
    case ConfigValue::Selection:
        return std::make_unique<SelectionParam>();
    }
    // Reached only by a number that is no member of the enumeration, such as 6 cast to
    // ConfigValue.
    throw ConfigError("no parameter kind " + std::to_string(static_cast<std::int32_t>(kind)));
}

} // namespace Game::Character::Config
