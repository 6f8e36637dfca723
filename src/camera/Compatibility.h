#pragma once

#include "src/camera/ObjectUtils.h"

namespace Game::Character::Utils {

// The shared object functions, plus the mouse pointer.
class Compatibility : public ObjectUtils {
public:
    static void SetCursorVisible(bool status);
    // True locks the pointer; false keeps it confined to the window (not free).
    static void LockCursor(bool status);
    static bool IsCursorLocked();
};

} // namespace Game::Character::Utils
