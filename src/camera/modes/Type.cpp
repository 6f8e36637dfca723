/*
 * Turns a camera mode into text, falling back to digits so that unknown values stay readable.
 */
#include "src/camera/modes/Type.h"

#include <string>

namespace Game::Character::Modes {

std::string TypeName(Type type)
{
    const std::string_view name = engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

} // namespace Game::Character::Modes
