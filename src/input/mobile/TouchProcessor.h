#pragma once

#include "src/input/mobile/SimTouch.h"

#include <span>
#include <vector>

namespace Game::Character::Input::Mobile {

// The fingers every touch control reads: a fixed number of tracked touches, finger ids 0, 1, ...
class TouchProcessor {
public:
    explicit TouchProcessor(int touchCount);

    // Follows the engine's touches.
    void ScanInput();
    // Follows the mouse instead, for the desktop (finger 1 while the simulation key is held).
    void ScanMouse();

    // Entries whose status is not Invalid.
    int GetActiveTouchCount() const;
    // Throws std::out_of_range outside 0..GetTouchCount()-1.
    SimTouch& GetTouch(int index) { return touches.at(static_cast<std::size_t>(index)); }
    const SimTouch& GetTouch(int index) const { return touches.at(static_cast<std::size_t>(index)); }
    std::span<SimTouch> GetTouches() { return touches; }
    int GetTouchCount() const { return static_cast<int>(touches.size()); }

private:
    std::vector<SimTouch> touches;
};

} // namespace Game::Character::Input::Mobile
