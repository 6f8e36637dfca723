#pragma once

#include "src/input/InputFilter.h"
#include "src/input/mobile/BaseControl.h"

namespace Game::Character::Input::Mobile {

// A look area on one half of the screen: the claimed finger's movement, scaled and smoothed.
class CameraPanel final : public BaseControl {
public:
    engine::Vector2 Sensitivity{0.5f, 0.5f};

    ControlType Type() const override { return ControlType::CameraPanel; }
    void LayoutMembersOf(LayoutFields& fields) override;
    void GameUpdate() override;
    engine::Vector2 GetInputAxis() const override { return input; }

private:
    InputFilter cameraFilter{10, 0.5f};
    engine::Vector2 input;
};

} // namespace Game::Character::Input::Mobile
