/*
 * Serves the touch controls' pictures from a fixed table, searched front to back for an exact,
 * case-sensitive name; any other name gives nullopt.
 */
#include "src/input/mobile/MobileResources.h"

#include <algorithm>
#include <array>

namespace Game::Character::Input::Mobile {
namespace {
const std::array<MobileTexture, 4> Shipped{{
    {"StickCircle", "MobileResources/StickCircle"},
    {"StickHit", "MobileResources/StickHit"},
    {"Button", "MobileResources/Button"},
    {"ButtonPressed", "MobileResources/ButtonPressed"},
}};
} // namespace

std::optional<MobileTexture> MobileResources::Find(std::string_view name)
{
    const auto* found = std::find_if(Shipped.begin(), Shipped.end(), [&](const MobileTexture& t) { return t.Name == name; });
    if (found == Shipped.end())
        return std::nullopt;
    // Hands out a copy, while All() gives a view of the table itself.
    return *found;
}

std::span<const MobileTexture> MobileResources::All() { return Shipped; }

} // namespace Game::Character::Input::Mobile
