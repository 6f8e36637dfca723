/*
 * Defines a four-channel float colour whose arithmetic treats every channel alike, alpha included,
 * and can run at compile time. The operators do not clamp, so results may leave 0..1. Text output
 * through streams and fmt goes through ToString.
 */
#pragma once

#include <iosfwd>
#include <string>

#include "engine/math/MathText.h"

namespace engine {

// Linear floating-point RGBA, normally in 0..1.
struct Color {
    // A default colour is transparent black because alpha starts at 0, while the constructor with
    // three arguments gives alpha 1.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Not pure yellow, so it does not compare equal to {1, 1, 0, 1}.
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    float& operator[](int index);  // throws std::out_of_range outside 0..3
    float operator[](int index) const;

    static Color Lerp(const Color& from, const Color& to, float t);  // t clamped to 0..1
    static Color LerpUnclamped(const Color& from, const Color& to, float t);
};

// Alpha is summed as well: Red() + Green() has alpha 2.
constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Same tolerance as the vectors: squared distance of the four channels below 1e-10.
constexpr bool operator==(const Color& x, const Color& y)
{
    // One channel differing by 1e-6 still counts as equal, by 1e-4 it does not. Equality with a
    // tolerance is not transitive, and a colour with a NaN channel is unequal even to itself.
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
}

std::string ToString(const Color& c);  // "(r, g, b, a)"
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine

// Sits outside engine because it specializes a template of fmt. Width and alignment apply to the
// whole text, since parsing comes from the string_view formatter.
template <>
struct fmt::formatter<engine::Color> : engine::detail::ToStringFormatter<engine::Color> {};
