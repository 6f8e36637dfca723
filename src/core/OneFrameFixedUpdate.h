#pragma once

namespace Game {

// Tells a physics step whether an earlier physics step already ran in the current rendered frame.
class OneFrameFixedUpdate {
public:
    // True when the rendered frame is the one of the previous call; otherwise remembers this frame and
    // restarts the count.
    bool IsSameFrame();
    // As IsSameFrame, and counts the calls of the current frame in FixedCounts.
    bool IsSameFrameCountFrame();

    int FixedCounts() const { return _fixedCounts; }

private:
    int _prevFrame = 0;
    int _fixedCounts = 1;
};

} // namespace Game
