/*
 * Turns a Position and Size given as fractions of the screen into pixels and tests touches against
 * the result. On top of it the two-finger control keeps a pair of claimed finger indices: fewer
 * than two active touches clear them, two suitable ones set them, and the derived class is told
 * through Rest, Engaged and Follow.
 */
#include "src/input/mobile/RectControl.h"

#include "src/input/mobile/ControlPainter.h"
#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/TouchProcessor.h"

#include "engine/platform/Screen.h"

namespace Game::Character::Input::Mobile {

void RectControl::Init(TouchProcessor& processor)
{
    BaseControl::Init(processor);
    UpdateRect();
}

// On a 1920 by 1080 screen, Position (0.5, 0.25) and Size (0.5, 0.5) give a rectangle at (960,
// 270), 960 wide and 540 high.
void RectControl::UpdateRect()
{
    const auto width = static_cast<float>(engine::Screen::Width());
    const auto height = static_cast<float>(engine::Screen::Height());
    rect = {Position.x * width, Position.y * height, Size.x * width, Size.y * height};
}

// Touches count y upwards and the rectangle downwards, so y = 1000 on a screen 1080 pixels high is
// tested as 80.
bool RectControl::ContainPoint(const engine::Vector2& position) const
{
    return rect.Contains({position.x, static_cast<float>(engine::Screen::Height()) - position.y});
}

void TwoFingerControl::Init(TouchProcessor& processor)
{
    RectControl::Init(processor);
    Side = ControlSide::Arbitrary;
    Priority = 2;
}

bool TwoFingerControl::ClaimTwo()
{
    TouchProcessor& processor = Touches();
    for (int i = 0; i < processor.GetTouchCount(); ++i) {
        const SimTouch& touch = processor.GetTouch(i);
        if (!touch.IsActive() || !ContainPoint(touch.StartPosition) || i == TouchIndex)
            continue;
        if (TouchIndex == -1)
            TouchIndex = i;
        else if (TouchIndexAux == -1)
            TouchIndexAux = i;
    }
    return TouchIndex != -1 && TouchIndexAux != -1;
}

void TwoFingerControl::LayoutMembersOf(LayoutFields& fields)
{
    RectControl::LayoutMembersOf(fields);
    fields.Required("Sensitivity", Sensitivity);
}

void TwoFingerControl::DetectTouches()
{
    TouchProcessor& processor = Touches();
    if (processor.GetActiveTouchCount() <= 1) {
        Active = false;
        TouchIndex = TouchIndexAux = -1;
        Rest();
        return;
    }
    if (Active && BothLive())
        Follow(processor.GetTouch(TouchIndex), processor.GetTouch(TouchIndexAux));
    // Claiming comes after following, so the frame that takes the fingers calls only Engaged, and
    // Follow starts on the next.
    if (!Active) {
        Active = ClaimTwo();
        if (Active)
            Engaged(processor.GetTouch(TouchIndex), processor.GetTouch(TouchIndexAux));
    }
}

void TwoFingerControl::Draw(ControlPainter& painter)
{
    if (HideGUI)
        return;
    UpdateRect();
    painter.Box(rect, Title());
}

bool TwoFingerControl::BothLive() const
{
    const SimTouch* first = Claimed(TouchIndex);
    const SimTouch* second = Claimed(TouchIndexAux);
    return first && second && first->IsActive() && second->IsActive();
}

} // namespace Game::Character::Input::Mobile
