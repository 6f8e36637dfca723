/*
 * Recognises repeated calls within one rendered frame by comparing the engine's frame count with
 * the stored one.
 */
#include "src/core/OneFrameFixedUpdate.h"

#include "engine/core/Time.h"

namespace Game {

bool OneFrameFixedUpdate::IsSameFrame()
{
    const int frame = engine::Time::FrameCount();
    if (frame == _prevFrame)
        return true;
    _fixedCounts = 1;
    _prevFrame = frame;
    return false;
}

bool OneFrameFixedUpdate::IsSameFrameCountFrame()
{
    // Three calls in a new frame return false, true, true, with counts of 1, 2, 3.
    const bool same = IsSameFrame();
    if (same)
        ++_fixedCounts;
    return same;
}

} // namespace Game
