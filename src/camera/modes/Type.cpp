#include "src/camera/modes/Type.h"

#include <array>
#include <string>

namespace Game::Character::Modes {

std::string TypeName(Type type)
{
    static constexpr std::array<std::string_view, 13> names = {
        "ThirdPerson", "ThirdPersonVehicle", "RTS", "RPG",  "LookAt", "Orbit",         "Dead",
        "FPS",         "Debug",              "None", "Shop", "Fly",    "ThirdPersonBig",
    };
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? std::string(names[index]) : std::to_string(static_cast<std::int32_t>(type));
}

} // namespace Game::Character::Modes
