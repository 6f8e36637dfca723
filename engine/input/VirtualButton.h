#pragma once

#include <limits>

namespace engine {

// The state of one named virtual button: held, and the frames (engine::Time::FrameCount) of its last press
// and release, so "down" and "up" read true only during the frame in which the change happened.
class VirtualButton {
public:
    void Press();
    void Release();

    bool Held() const { return held; }
    bool Down() const;
    bool Up() const;

private:
    static constexpr int Never = std::numeric_limits<int>::min();

    bool held = false;
    int pressedFrame = Never;
    int releasedFrame = Never;
};

} // namespace engine
