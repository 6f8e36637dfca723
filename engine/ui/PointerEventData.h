#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// The state of one pointer (a finger, or the mouse) as the event system tracks it from press to release.
// Handlers receive it by reference and may change the fields meant for them (useDragThreshold in a press
// handler). Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    static constexpr int MousePointerId = -1;

    int pointerId = MousePointerId;
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    // Where the current press began.
    Vector2 pressPosition;
    PointerButton button = PointerButton::Left;
    // Still a click candidate: cleared when the press turns into a drag of another object.
    bool eligibleForClick = false;
    bool dragging = false;
    // When false a drag begins with the first movement instead of after the threshold.
    bool useDragThreshold = true;
    // The topmost raycast target under the pointer now, and the object the pointer is inside (hover).
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> pointerEnter;
    // The object that took the press (a down or click handler), the raycast hit of the press, and the object
    // that takes the drag.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
};

} // namespace engine::ui
