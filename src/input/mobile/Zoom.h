#pragma once

#include "src/input/mobile/RectControl.h"

namespace Game::Character::Input::Mobile {

// Two-finger pinch in a rectangle: fingers coming together give a positive zoom step (negative when
// ReverseZoom).
class Zoom final : public TwoFingerControl {
public:
    float ZoomDelta = 0.0f;
    bool ReverseZoom = false;

    ControlType Type() const override { return ControlType::Zoom; }
    void LayoutMembersOf(LayoutFields& fields) override;

protected:
    void Rest() override;
    void Engaged(const SimTouch& first, const SimTouch& second) override;
    void Follow(const SimTouch& first, const SimTouch& second) override;
    const char* Title() const override { return "Zoom area"; }

private:
    float lastDistance = 0.0f;
};

} // namespace Game::Character::Input::Mobile
