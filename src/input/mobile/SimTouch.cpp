/*
 * Advances one finger's state by one step per scan, either from the engine touch with its id or
 * from the mouse. Both ways measure DeltaPosition against lastPosition and then share Begin, Hold
 * and Lose. lastPosition is an anchor, not the previous frame's position: it moves at a press and
 * when the finger counts as moving. A second update in the same frame would cut End short.
 */
#include "src/input/mobile/SimTouch.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace Game::Character::Input::Mobile {

SimTouch::SimTouch(int fingerId) : FingerId(fingerId) { SimulationKey = engine::KeyCode::LeftAlt; }

void SimTouch::Begin(const engine::Vector2& position)
{
    StartPosition = position;
    DeltaPosition = engine::Vector2::Zero();
    lastPosition = position;
    Status = TouchStatus::Start;
    PressTime = 0.0f;
}

void SimTouch::Hold(float frameTime)
{
    Status = TouchStatus::Stationary;
    // With the threshold at 0.5, a drag of 0.2 pixels a frame reads Stationary at 0.2 and 0.4 and
    // Moving at 0.6, since the anchor stays put until then.
    if (DeltaPosition.SqrMagnitude() > MoveThreshold * MoveThreshold) {
        Status = TouchStatus::Moving;
        lastPosition = Position;
    }
    PressTime += frameTime;
}

void SimTouch::Lose()
{
    if (Status == TouchStatus::End)
        Status = TouchStatus::Invalid;
    else if (Status != TouchStatus::Invalid)
        Status = TouchStatus::End;
}

void SimTouch::UpdateTouchInput()
{
    for (int i = 0; i < engine::Input::TouchCount(); ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.fingerId != FingerId)
            continue;
        DeltaPosition = touch.position - lastPosition;
        DeltaTime = touch.deltaTime;
        Position = touch.position;
        TapCount = touch.tapCount;
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            Begin(Position);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            Hold(engine::Time::DeltaTime());
            break;
        case engine::TouchPhase::Ended:
            Status = TouchStatus::End;
            break;
        case engine::TouchPhase::Canceled:
            // Cancelling skips the End frame that a lifted finger gets.
            Status = TouchStatus::Invalid;
            break;
        }
        return;
    }
    Lose();
}

MouseStatus SimTouch::ReadMouse() const
{
    // The press is tested before the held state, so a frame in which both are true reads
    // StartDown.
    if (engine::Input::GetMouseButtonDown(0))
        return MouseStatus::StartDown;
    if (engine::Input::GetMouseButton(0))
        return MouseStatus::Down;
    if (engine::Input::GetMouseButtonUp(0))
        return MouseStatus::Up;
    return MouseStatus::None;
}

void SimTouch::UpdateTouchSim()
{
    const float frameTime = engine::Time::DeltaTime();
    DeltaTime = frameTime;
    const bool followsMouse = FingerId == 0 || engine::Input::GetKey(SimulationKey);
    MouseStatus mouse = lastMouseStatus;
    if (followsMouse) {
        Position = engine::Vector2(engine::Input::MousePosition());
        mouse = ReadMouse();
    } else {
        // A second finger left behind stays where it was, still held.
        Position = lastPosition;
        // Left at StartDown, the parked finger would begin a new press every frame.
        if (mouse == MouseStatus::StartDown)
            mouse = MouseStatus::Down;
    }
    DeltaPosition = Position - lastPosition;
    switch (mouse) {
    case MouseStatus::StartDown:
        Begin(Position);
        tapTimeout = TapTimeWindow;
        break;
    case MouseStatus::Down:
        Hold(frameTime);
        break;
    case MouseStatus::Up:
        Status = TouchStatus::End;
        // The press opens a window, 0.3 s by default; a release inside it adds a tap, and the
        // count returns to 1 once it has run out.
        if (tapTimeout > 0.0f)
            ++TapCount;
        break;
    case MouseStatus::None:
        Lose();
        break;
    }
    lastMouseStatus = mouse;
    tapTimeout -= frameTime;
    if (tapTimeout < 0.0f)
        TapCount = 1;
}

} // namespace Game::Character::Input::Mobile
