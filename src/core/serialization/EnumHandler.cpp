/*
 * Translates enumeration numbers to member names and back, using the member list taken from the
 * description. Format and Parse are the two directions; ReadNumber adds the other JSON kinds a
 * member may arrive as, and ReadDynamic wraps the number so that it keeps its enumeration type.
 * Flag sets are handled as comma-separated parts whose bits are combined.
 */
#include "src/core/serialization/EnumHandler.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/core/serialization/StandardTypes.h"

namespace Game::Serialization {

namespace {

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

EnumHandlerBase::EnumHandlerBase(EnumDescription description)
    : TypeHandler(std::move(description.name), std::move(description.library)),
      members(std::move(description.members)), flags(description.flags)
{
}

std::string EnumHandlerBase::Format(std::int64_t value) const
{
    // Zero has no bits to list, so even a flag set looks for a member that equals it. If members
    // share a value, the first described is used.
    if (!flags || value == 0) {
        for (const auto& member : members) {
            if (member.value == value) {
                return member.name;
            }
        }
        return std::to_string(value);
    }
    std::string names;
    std::int64_t covered = 0;
    for (const auto& member : members) {
        // Members made of several bits are listed beside their parts: with A=1, B=2 and AB=3, the
        // value 3 gives "A,B,AB", which Parse ORs back to 3.
        if (member.value != 0 && (value & member.value) == member.value) {
            names += names.empty() ? "" : ",";
            names += member.name;
            covered |= member.value;
        }
    }
    // Bits that no member covers make the whole value a number: 5 with only A=1 and B=2 covers 1,
    // so the result is "5" and not "A".
    return covered == value ? names : std::to_string(value);
}

std::optional<std::int64_t> EnumHandlerBase::Parse(std::string_view text) const
{
    std::int64_t value = 0;
    std::size_t start = 0;
    while (true) {
        // Without flags a comma does not split, and the whole text is one part.
        const std::size_t comma = flags ? text.find(',', start) : std::string_view::npos;
        const std::string_view part = Trimmed(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        std::optional<std::int64_t> partValue = NumberText::ParseInt64(part);
        for (const auto& member : members) {
            // Numbers are tried before names, and names must match in letter case. The first match
            // stays, as partValue is then set.
            if (!partValue && member.name == part) {
                partValue = member.value;
            }
        }
        // One unknown part rejects the entire text; no partial set is returned.
        if (!partValue) {
            return std::nullopt;
        }
        value |= *partValue;
        if (comma == std::string_view::npos) {
            return value;
        }
        start = comma + 1;
    }
}

std::optional<std::int64_t> EnumHandlerBase::ReadNumber(const Value& json) const
{
    if (const auto* text = json.TryGet<std::string>()) {
        return Parse(*text);
    }
    if (const auto* number = json.TryGet<std::int64_t>()) {
        return *number;
    }
    if (const auto* number = json.TryGet<std::int32_t>()) {
        return *number;
    }
    const auto* member = json.TryGet<Value::EnumMember>();
    if (member && member->type == this) {
        return member->value;
    }
    return std::nullopt;
}

Value EnumHandlerBase::ReadDynamic(const Value& json, ReadContext& context) const
{
    const Value& content = ReservedMembers::ContentOf(json);
    if (const auto number = ReadNumber(content)) {
        return Value(Value::EnumMember{this, *number});
    }
    // Content that is not a member is read as untyped data, from the whole json and not just its
    // content.
    return StandardTypes::ReadUntagged(json, context);
}

} // namespace Game::Serialization
