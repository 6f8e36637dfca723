#pragma once

#include "src/core/serialization/Value.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Game::Character::Input::Mobile {

// A layout text that cannot be read: a member missing or of the wrong kind, or a control that is not an object.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one control object of a layout with the usual numeric conversions.
class LayoutMembers {
public:
    explicit LayoutMembers(const Serialization::ValueMap& map) : map(map) {}

    // T: bool, int, float or std::string. LayoutError when the member is missing or does not convert.
    template <typename T>
    T Required(std::string_view key) const;
    template <typename T>
    std::optional<T> Optional(std::string_view key) const;

private:
    const Serialization::ValueMap& map;
};

extern template bool LayoutMembers::Required<bool>(std::string_view) const;
extern template int LayoutMembers::Required<int>(std::string_view) const;
extern template float LayoutMembers::Required<float>(std::string_view) const;
extern template std::string LayoutMembers::Required<std::string>(std::string_view) const;
extern template std::optional<bool> LayoutMembers::Optional<bool>(std::string_view) const;
extern template std::optional<std::string> LayoutMembers::Optional<std::string>(std::string_view) const;

} // namespace Game::Character::Input::Mobile
