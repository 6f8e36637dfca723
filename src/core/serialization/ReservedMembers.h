#pragma once

#include "src/core/serialization/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace Game::Serialization {

// The member names the value format keeps for itself, and how they are read off a parsed object.
class ReservedMembers {
public:
    static constexpr std::string_view Ref = "$ref";
    static constexpr std::string_view Id = "$id";
    static constexpr std::string_view Type = "$type";
    static constexpr std::string_view Version = "$version";
    static constexpr std::string_view Content = "$content";

    static bool IsReserved(std::string_view name);
    // The type tag of an object, null when it has none.
    static const std::string* TypeTag(const Value& json);
    // The identifier under "$id" or "$ref" (a text or an integer), when present.
    static std::optional<std::string> Identifier(const Value& json, std::string_view member);
    // "$content" of a wrapped value, otherwise the value itself.
    static const Value& ContentOf(const Value& json);
};

} // namespace Game::Serialization
