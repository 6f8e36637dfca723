#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Game::Character::Input::Mobile {

// A picture of the touch controls: the name layouts use for it and the sprite it is drawn with.
struct MobileTexture {
    std::string Name;
    std::string Sprite;
    bool operator==(const MobileTexture&) const = default;
};

// The pictures the game ships for its touch controls. A layout names one of them; a name is never turned into a
// path, so a layout file selects only these.
class MobileResources {
public:
    static std::optional<MobileTexture> Find(std::string_view name);
    static std::span<const MobileTexture> All();
};

} // namespace Game::Character::Input::Mobile
