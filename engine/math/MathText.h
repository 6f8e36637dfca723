#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine::detail {

// The one text form of the math types in logs: "(1.00, -2.50, 0.00)". Values that round to zero print
// without a sign so log diffs do not flicker between "-0.00" and "0.00".
std::string FormatComponents(std::initializer_list<float> components);

// Lets fmt::format("{}", value) use the type's ToString.
template <typename T>
struct ToStringFormatter : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const T& value, FormatContext& ctx) const
    {
        const std::string text = ToString(value);
        return fmt::formatter<std::string_view>::format(std::string_view(text), ctx);
    }
};

}  // namespace engine::detail
