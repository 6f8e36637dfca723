/*
 * Looks up reserved members in a JSON value by their fixed names, giving null, nothing or the
 * value itself when it is not an object or lacks the member.
 */
#include "src/core/serialization/ReservedMembers.h"

namespace Game::Serialization {

bool ReservedMembers::IsReserved(std::string_view name)
{
    return name == Ref || name == Id || name == Type || name == Version || name == Content;
}

const std::string* ReservedMembers::TypeTag(const Value& json)
{
    const ValueMap* members = json.AsMap();
    const Value* tag = members ? members->Find(Type) : nullptr;
    return tag ? tag->TryGet<std::string>() : nullptr;
}

std::optional<std::string> ReservedMembers::Identifier(const Value& json, std::string_view member)
{
    const ValueMap* members = json.AsMap();
    const Value* id = members ? members->Find(member) : nullptr;
    if (id == nullptr) {
        return std::nullopt;
    }
    if (const auto* text = id->TryGet<std::string>()) {
        return *text;
    }
    if (const auto* number = id->TryGet<std::int64_t>()) {
        // Integers become text, so an "$id" of 7 and a "$ref" of "7" name the same object.
        return std::to_string(*number);
    }
    return std::nullopt;
}

const Value& ReservedMembers::ContentOf(const Value& json)
{
    const ValueMap* members = json.AsMap();
    const Value* content = members ? members->Find(Content) : nullptr;
    // The result refers into `json` and is valid only while that lives.
    return content ? *content : json;
}

} // namespace Game::Serialization
