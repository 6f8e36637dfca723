/*
 * Turns successive finger positions into a look delta, remembering the previous position and a
 * reference point between calls.
 */
#include "src/input/PadMotion.h"

namespace Game::GlobalComponent {

using engine::Vector3;

void PadMotion::Press(ControlStyle style, const Vector3& position)
{
    // Absolute keeps its old reference point, which is its only difference from Relative.
    if (style == ControlStyle::Absolute)
        return;
    onDownPosition = position;
    previousTouchPos = position;
}

Vector3 PadMotion::Step(ControlStyle style, const Vector3& p, float maxScreenSide)
{
    Vector3 delta;
    switch (style) {
    case ControlStyle::Look:
        onDownPosition = previousTouchPos;
        // A move of 192 on a longest side of 1920 gives 0.1; Swipe below keeps just the direction,
        // whatever the distance.
        delta = (p - previousTouchPos) / maxScreenSide;
        break;
    case ControlStyle::Swipe:
        onDownPosition = previousTouchPos;
        delta = (p - previousTouchPos).Normalized();
        break;
    case ControlStyle::Absolute:
    case ControlStyle::Relative:
        delta = (p - onDownPosition).Normalized();
        break;
    }
    previousTouchPos = p;
    return delta;
}

} // namespace Game::GlobalComponent
