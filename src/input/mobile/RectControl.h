#pragma once

#include "src/input/mobile/BaseControl.h"

#include "engine/math/Rect.h"

namespace Game::Character::Input::Mobile {

// A control that lives in its own rectangle of the screen and claims touches that began inside it.
class RectControl : public BaseControl {
public:
    void Init(TouchProcessor& processor) override;
    // Screen pixels from the top-left corner, y down, from Position and Size.
    void UpdateRect();
    // A touch position (y up) inside the rectangle.
    bool ContainPoint(const engine::Vector2& position) const;
    const engine::Rect& ScreenRect() const { return rect; }

protected:
    // A control read from a layout takes its rectangle at once.
    void LayoutRead() override { UpdateRect(); }

    engine::Rect rect;
};

// A rectangle that takes two touches that began inside it (pinch and twist): it rests while at most one
// touch is on the screen, takes two free touches, and then follows them until one is lost.
class TwoFingerControl : public RectControl {
public:
    float Sensitivity = 1.0f;

    void Init(TouchProcessor& processor) override;
    void LayoutMembersOf(LayoutFields& fields) override;
    void GameUpdate() override { DetectTouches(); }
    void DetectTouches() override;
    void Draw(ControlPainter& painter) override;

protected:
    virtual void Rest() = 0;
    virtual void Engaged(const SimTouch& /*first*/, const SimTouch& /*second*/) {}
    virtual void Follow(const SimTouch& first, const SimTouch& second) = 0;
    virtual const char* Title() const = 0;

private:
    // Takes free live touches that began inside; true when both claims are held. One touch is never claimed
    // twice.
    bool ClaimTwo();
    // Both claims held and neither touch lost.
    bool BothLive() const;
};

} // namespace Game::Character::Input::Mobile
