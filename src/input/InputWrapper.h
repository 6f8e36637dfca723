#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace Game::Character::Input {

class TouchInputSource;

// Routes named-input queries of the demo presets: to the touch-control layer while Mobile is set (copied from
// InputManager::MobileInput every frame), otherwise to the engine's named axes and buttons, which have no
// zoom, rotation or pan gestures (0 and (0, 0)). While Mobile is set but no touch layer is attached, the
// answers are those of the engine's names.
class InputWrapper {
public:
    static inline bool Mobile = false;

    static void SetTouchSource(TouchInputSource* source);

    static float GetAxis(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static float GetZoom(const std::string& name);
    static float GetRotation(const std::string& name);
    static engine::Vector2 GetPan(const std::string& name);

private:
    static TouchInputSource* Touch();
};

} // namespace Game::Character::Input
