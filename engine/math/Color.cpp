/*
 * Adds checked channel access by index, interpolation and a text form to the colour type. Clamped
 * interpolation goes through the unclamped version.
 */
#include "engine/math/Color.h"

#include <ostream>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {

float& Color::operator[](int index)
{
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw std::out_of_range("Color index out of range");
    }
}

float Color::operator[](int index) const
{
    // The cast only reuses the switch above; the channel comes back by value, so the const colour
    // is not written to.
    return const_cast<Color&>(*this)[index];
}

Color Color::Lerp(const Color& from, const Color& to, float t)
{
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& from, const Color& to, float t)
{
    return from + (to - from) * t;
}

std::string ToString(const Color& c)
{
    return detail::FormatComponents({c.r, c.g, c.b, c.a});
}

std::ostream& operator<<(std::ostream& os, const Color& c)
{
    return os << ToString(c);
}

}  // namespace engine
