#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace Game::Character::Input {

// What the touch-control layer answers for named inputs when the game runs on a touch device.
class TouchInputSource {
public:
    virtual ~TouchInputSource() = default;
    virtual float GetAxis(const std::string& name) = 0;
    virtual bool GetButton(const std::string& name) = 0;
    virtual bool GetButtonDown(const std::string& name) = 0;
    virtual bool GetButtonUp(const std::string& name) = 0;
    virtual float GetZoom(const std::string& name) = 0;
    virtual float GetRotation(const std::string& name) = 0;
    virtual engine::Vector2 GetPan(const std::string& name) = 0;
};

} // namespace Game::Character::Input
