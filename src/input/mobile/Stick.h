#pragma once

#include "src/input/mobile/BaseControl.h"

#include <optional>

namespace Game::Character::Input::Mobile {

// A floating thumb stick on one half of the screen: the finger's offset from where it came down, growing
// with the square of the deflection and capped at 1 per axis.
class Stick final : public BaseControl {
public:
    float CircleSize = 160.0f;
    float HitSize = 32.0f;
    std::optional<MobileTexture> MoveControlsCircle;
    std::optional<MobileTexture> MoveControlsHit;
    // Below 1 the deflection is turned towards straight up by the rest of the way.
    float Sensitivity = 1.0f;

    ControlType Type() const override { return ControlType::Stick; }
    void LayoutMembersOf(LayoutFields& fields) override;
    void GameUpdate() override;
    void Draw(ControlPainter& painter) override;
    engine::Vector2 GetInputAxis() const override { return input; }

private:
    engine::Vector2 input;
};

} // namespace Game::Character::Input::Mobile
