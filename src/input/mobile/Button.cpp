/*
 * Turns touches into a press flag and a one-frame state. Each update ages the last End, walks the
 * active touches to start or follow a press, then settles a release. The flag and the state are
 * separate: a toggle stays pressed after its state has gone back to None. TouchIndex ties the
 * button to one finger between frames.
 */
#include "src/input/mobile/Button.h"

#include "src/input/mobile/ControlPainter.h"
#include "src/input/mobile/LayoutFields.h"
#include "src/input/mobile/TouchProcessor.h"

namespace Game::Character::Input::Mobile {
namespace {
constexpr float DragCancelSqrDistance = 10.0f;
}

void Button::Init(TouchProcessor& processor)
{
    RectControl::Init(processor);
    State = ButtonState::None;
    // Accepts either half of the screen, and keeps the button out of RemoveMasterControl for Left
    // or Right. A layout read afterwards can set another side.
    Side = ControlSide::Arbitrary;
}

void Button::LayoutMembersOf(LayoutFields& fields)
{
    RectControl::LayoutMembersOf(fields);
    fields.Required("Toggle", Toggle)
        .Required("HoldDrag", HoldDrag)
        .Required("HoldTimeout", HoldTimeout)
        .Optional("InvalidateOnDrag", InvalidateOnDrag)
        .Texture("TextureDefault", TextureDefault)
        .Texture("TexturePressed", TexturePressed);
}

void Button::Press()
{
    pressed = Toggle ? !pressed : true;
    OnTouchDown();
    State = ButtonState::Begin;
}

void Button::DetectTouches()
{
    // A release is reported in the one frame it happens.
    if (State == ButtonState::End)
        State = ButtonState::None;
    TouchProcessor& processor = Touches();
    bool released = false;
    for (int i = 0; i < processor.GetTouchCount(); ++i) {
        const SimTouch& touch = processor.GetTouch(i);
        if (!touch.IsActive())
            continue;
        // Not limited to an unclaimed button: a second finger starting inside presses again and
        // takes over the claim.
        if (touch.Status == TouchStatus::Start && ContainPoint(touch.StartPosition)) {
            Press();
            startTouch = touch.StartPosition;
            TouchIndex = i;
        }
        if (i != TouchIndex)
            continue;
        switch (touch.Status) {
        case TouchStatus::Stationary:
        case TouchStatus::Moving:
            State = ButtonState::Pressed;
            CheckForMove(touch.Position);
            break;
        case TouchStatus::End:
            State = ButtonState::End;
            // Runs after End is set, so a drag beyond the limit turns the release into None.
            CheckForMove(touch.Position);
            released = true;
            break;
        case TouchStatus::Start:
        case TouchStatus::Invalid:
            break;
        }
    }
    // A claimed touch that was cancelled is gone without an end.
    if (const SimTouch* claimed = Claimed(TouchIndex); claimed && !claimed->IsActive())
        released = true;
    // With another finger still down and no release seen, the press goes on. With no active touch
    // at all, the code below runs even if no End was seen.
    if (processor.GetActiveTouchCount() > 0 && !released)
        return;
    // Only a press that was held gives its input group back: idle frames must not undo another's switch.
    const bool held = pressed || TouchIndex != -1;
    // Must precede clearing TouchIndex, which IsHoldDrag reads. With the default HoldTimeout of
    // 0.3, a touch with PressTime 0.5 ends as None instead of End unless HoldDrag is set.
    if (TouchIndex == -1 || (!HoldDrag && IsHoldDrag()))
        State = ButtonState::None;
    TouchIndex = -1;
    if (!Toggle && held) {
        pressed = false;
        OnTouchUp();
    }
}

void Button::CheckForMove(const engine::Vector2& touch)
{
    // Squared lengths are compared: a move of (3, 1) gives 10 and keeps the press, (3, 2) gives 13
    // and cancels it.
    if (InvalidateOnDrag && (touch - startTouch).SqrMagnitude() > DragCancelSqrDistance) {
        State = ButtonState::None;
        pressed = false;
    }
}

bool Button::IsHoldDrag() const
{
    const SimTouch* claimed = Claimed(TouchIndex);
    return claimed && claimed->PressTime > HoldTimeout;
}

void Button::Reset()
{
    pressed = false;
    OnTouchUp();
}

void Button::Draw(ControlPainter& painter)
{
    if (HideGUI)
        return;
    UpdateRect();
    const std::optional<MobileTexture>& texture = pressed ? TexturePressed : TextureDefault;
    if (texture)
        painter.DrawTexture(rect, *texture);
}

} // namespace Game::Character::Input::Mobile
