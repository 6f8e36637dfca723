#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace Game::Character::Input::Mobile {

enum class TouchStatus { Invalid = 0, Start = 1, Stationary = 2, Moving = 3, End = 4 };
enum class MouseStatus { StartDown = 0, Down = 1, Up = 2, None = 3 };

// One tracked finger of the touch-control layer, following the engine touch with its finger id (or, on the
// desktop, the mouse). A finger that is gone reads End for one frame, then Invalid.
class SimTouch {
public:
    // The key that makes a second simulated finger follow the mouse; set by every construction.
    static inline engine::KeyCode SimulationKey = engine::KeyCode::LeftAlt;

    explicit SimTouch(int fingerId);

    int FingerId = 0;
    engine::Vector2 Position;      // screen pixels, y up
    engine::Vector2 StartPosition;
    TouchStatus Status = TouchStatus::Invalid;
    int TapCount = 0;
    float DeltaTime = 0.0f;
    // Position minus the last position at which the touch counted as moving.
    engine::Vector2 DeltaPosition;
    float TapTimeWindow = 0.3f;
    float PressTime = 0.0f;
    float MoveThreshold = 0.5f;

    bool IsActive() const { return Status != TouchStatus::Invalid; }

    // Follows the engine's touch of this finger id.
    void UpdateTouchInput();
    // Follows the mouse; a finger id above 0 follows it only while the simulation key is held.
    void UpdateTouchSim();

private:
    void Begin(const engine::Vector2& position);
    void Hold(float frameTime);
    void Lose();
    MouseStatus ReadMouse() const;

    engine::Vector2 lastPosition;
    float tapTimeout = 0.0f;
    MouseStatus lastMouseStatus = MouseStatus::None;
};

} // namespace Game::Character::Input::Mobile
