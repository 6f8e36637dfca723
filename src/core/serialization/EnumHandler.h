#pragma once

#include "src/core/serialization/TypeHandler.h"
#include "src/core/serialization/TypeNames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game::Serialization {

// What an enumeration's description gives: its tag, its members and whether it is a set of flags.
struct EnumDescription {
    struct Member {
        std::string name;
        std::int64_t value = 0;
    };
    std::string name;
    std::string library{TypeNames::GameLibrary};
    std::vector<Member> members;
    bool flags = false;
};

// Handed to the enumeration's description function, found by argument-dependent lookup:
//     void Describe(EnumDescriptor<LanguageType>& d)
//     { d.Name("Managers.Localization.LanguageType").Member("English", LanguageType::English); ... }
// (for an enumeration nested in a class, a friend function of that class).
template <typename E>
class EnumDescriptor {
public:
    explicit EnumDescriptor(EnumDescription& description) : description(description) {}

    // The full type name; a nested type is written as its container's name, "+" and its own name.
    EnumDescriptor& Name(std::string fullName)
    {
        description.name = std::move(fullName);
        return *this;
    }
    EnumDescriptor& Member(std::string name, E value)
    {
        description.members.push_back({std::move(name), static_cast<std::int64_t>(value)});
        return *this;
    }
    // Values are sets of members, written as the set members' names joined by ",".
    EnumDescriptor& Flags()
    {
        description.flags = true;
        return *this;
    }

private:
    EnumDescription& description;
};

// The part of enumeration handling that does not depend on the C++ type: names to numbers and back.
class EnumHandlerBase : public TypeHandler {
public:
    // The member's name; for flags the names of the set members joined by ","; a number no member spells is
    // written as its decimal text.
    std::string Format(std::int64_t value) const;
    // The inverse of Format (member names, decimal numbers, spaces around flag names allowed).
    std::optional<std::int64_t> Parse(std::string_view text) const;
    // A member as found in JSON: its text, its number, or an enumeration member of this type.
    std::optional<std::int64_t> ReadNumber(const Value& json) const;

    Value ReadDynamic(const Value& json, ReadContext& context) const override;

protected:
    explicit EnumHandlerBase(EnumDescription description);

private:
    std::vector<EnumDescription::Member> members;
    bool flags;
};

template <typename E>
class EnumHandler final : public EnumHandlerBase {
public:
    EnumHandler() : EnumHandlerBase(Described()) {}

    Value Write(const void* object, WriteContext&) const override
    {
        return Value(Format(static_cast<std::int64_t>(*static_cast<const E*>(object))));
    }
    void Read(void* object, const Value& json, ReadContext&) const override
    {
        if (const auto number = ReadNumber(json)) {
            *static_cast<E*>(object) = static_cast<E>(*number);
        }
    }
    std::shared_ptr<void> Create() const override { return std::make_shared<E>(); }

private:
    static EnumDescription Described()
    {
        EnumDescription description;
        EnumDescriptor<E> descriptor(description);
        Describe(descriptor);
        return description;
    }
};

template <typename E>
concept DescribedEnum = std::is_enum_v<E> && requires(EnumDescriptor<E>& descriptor) { Describe(descriptor); };

} // namespace Game::Serialization
