#pragma once

#include "engine/math/Vector3.h"
#include "src/input/AxisOption.h"

namespace Game::GlobalComponent {

// The finger-motion part of the look and aim pads: the reference points of a press and the output of each
// frame's pointer position in the pad's control style.
class PadMotion {
public:
    // A press at `position`: Absolute keeps the old reference point, the other styles start from the press.
    void Press(ControlStyle style, const engine::Vector3& position);
    // This frame's output for pointer position `p`; `maxScreenSide` scales the Look style.
    engine::Vector3 Step(ControlStyle style, const engine::Vector3& p, float maxScreenSide);

    engine::Vector3 onDownPosition;
    engine::Vector3 previousTouchPos;
};

} // namespace Game::GlobalComponent
