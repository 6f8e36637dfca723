#pragma once

#include "engine/input/KeyCode.h"

#include <optional>
#include <string_view>

namespace engine {

// The KeyCode of a name as data files write it: the enumerator's own spelling ("Space", "LeftShift", "A",
// "Alpha1", "Mouse0", "JoystickButton3"). Unknown names give nothing; "None" and "Count" are not names.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace engine
