/*
 * Looks up a layout member by key and converts it to the requested type. Required builds on
 * Optional, so both report a failed conversion alike; they differ only when the key is absent.
 */
#include "src/input/mobile/LayoutMembers.h"

#include "src/core/ZorvaSerializier.h"

namespace Game::Character::Input::Mobile {

template <typename T>
std::optional<T> LayoutMembers::Optional(std::string_view key) const
{
    const Serialization::Value* value = map.Find(key);
    if (!value)
        return std::nullopt;
    try {
        // Conversion errors are rethrown as LayoutError with the key added, so Deserialize in
        // MobileControls has one type to catch.
        return Serialization::Convert::To<T>(*value);
    } catch (const Serialization::ValueConversionError& error) {
        throw LayoutError("Layout member \"" + std::string(key) + "\": " + error.what());
    }
}

template <typename T>
T LayoutMembers::Required(std::string_view key) const
{
    std::optional<T> value = Optional<T>(key);
    if (!value)
        throw LayoutError("Layout control has no \"" + std::string(key) + "\"");
    return *std::move(value);
}

// The template bodies live in this file, so another type used elsewhere needs an instantiation
// here and its extern line in the header.
template bool LayoutMembers::Required<bool>(std::string_view) const;
template int LayoutMembers::Required<int>(std::string_view) const;
template float LayoutMembers::Required<float>(std::string_view) const;
template std::string LayoutMembers::Required<std::string>(std::string_view) const;
template std::optional<bool> LayoutMembers::Optional<bool>(std::string_view) const;
template std::optional<std::string> LayoutMembers::Optional<std::string>(std::string_view) const;

} // namespace Game::Character::Input::Mobile
