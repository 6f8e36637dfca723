#pragma once

#include "src/input/mobile/RectControl.h"

#include <optional>

namespace Game::Character::Input::Mobile {

enum class ButtonState { Pressed = 0, Begin = 1, End = 2, None = 3 };

// A tappable rectangle: held while touched, or flipped by each tap when it is a toggle. Begin and End each
// last one frame.
class Button final : public RectControl {
public:
    bool Toggle = false;
    // A long hold still ends with a release state.
    bool HoldDrag = false;
    // Moving the finger cancels the press.
    bool InvalidateOnDrag = false;
    float HoldTimeout = 0.3f;
    std::optional<MobileTexture> TextureDefault;
    std::optional<MobileTexture> TexturePressed;
    ButtonState State = ButtonState::None;

    ControlType Type() const override { return ControlType::Button; }
    void Init(TouchProcessor& processor) override;
    void LayoutMembersOf(LayoutFields& fields) override;
    void GameUpdate() override { DetectTouches(); }
    void DetectTouches() override;
    void Draw(ControlPainter& painter) override;

    // A press without a touch (as a tap begins).
    void Press();
    bool IsPressed() const { return pressed; }
    void Reset();
    // Cancels the press once the finger is more than about 3 pixels from where it began (InvalidateOnDrag).
    void CheckForMove(const engine::Vector2& touch);
    // A touch is claimed and has been held longer than HoldTimeout.
    bool IsHoldDrag() const;

private:
    bool pressed = false;
    engine::Vector2 startTouch;
};

} // namespace Game::Character::Input::Mobile
