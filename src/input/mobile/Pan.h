#pragma once

#include "src/input/mobile/RectControl.h"

namespace Game::Character::Input::Mobile {

// One- or two-finger pan in a rectangle. One finger pans at once; two fingers moving the same way pan once
// they have moved together for four frames, and fingers moving apart in opposite directions block the pan
// for a second.
class Pan final : public RectControl {
public:
    // The reported pan position, screen pixels.
    engine::Vector2 PanPosition;
    // Stored in layouts only.
    float Sensitivity = 1.0f;
    bool DoublePan = true;

    // The confidence the layer needs before it reports the pan.
    static constexpr int ReportedOperations = 4;

    ControlType Type() const override { return ControlType::Pan; }
    void Init(TouchProcessor& processor) override;
    void LayoutMembersOf(LayoutFields& fields) override;
    void GameUpdate() override;
    void DetectTouches() override;
    void Draw(ControlPainter& painter) override;

private:
    void CountOperations(float dt);
    void FollowTwoFingers(const SimTouch& t0, const SimTouch& t1, float dt);

    engine::Vector2 offset;
    engine::Vector2 start0;
    engine::Vector2 start1;
    float negTimeout = 0.0f;
};

} // namespace Game::Character::Input::Mobile
