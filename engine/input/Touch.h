#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as seen in the current frame. Positions are in pixels, origin bottom-left, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 deltaPosition;
    // Seconds between the last two changes of this touch.
    float deltaTime = 0.0f;
    // 1 for a fresh touch, one more for each quick tap on the same spot before it.
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
