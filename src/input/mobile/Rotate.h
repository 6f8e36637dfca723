#pragma once

#include "src/input/mobile/RectControl.h"

#include <optional>

namespace Game::Character::Input::Mobile {

// Two-finger twist in a rectangle: the smoothed turn of the line between the fingers, in radians.
class Rotate final : public TwoFingerControl {
public:
    float RotateAngle = 0.0f;

    ControlType Type() const override { return ControlType::Rotate; }

    // a - b wrapped into (-pi, pi], so crossing the left-pointing direction is a small turn.
    static float AngleBetween(float a, float b);

protected:
    void Rest() override;
    void Follow(const SimTouch& first, const SimTouch& second) override;
    const char* Title() const override { return "Rotate area"; }

private:
    std::optional<engine::Vector2> lastVector;
};

} // namespace Game::Character::Input::Mobile
