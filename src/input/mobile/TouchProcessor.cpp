/*
 * Keeps the tracked fingers in one vector, where an entry's index is also its finger id, and
 * advances all of them once per scan.
 */
#include "src/input/mobile/TouchProcessor.h"

#include <algorithm>

namespace Game::Character::Input::Mobile {

TouchProcessor::TouchProcessor(int touchCount)
{
    touches.reserve(static_cast<std::size_t>(touchCount));
    for (int id = 0; id < touchCount; ++id)
        touches.emplace_back(id);
}

void TouchProcessor::ScanInput()
{
    for (SimTouch& touch : touches)
        touch.UpdateTouchInput();
}

void TouchProcessor::ScanMouse()
{
    for (SimTouch& touch : touches)
        touch.UpdateTouchSim();
}

// A finger in its End frame still counts, so controls can react to the lift.
int TouchProcessor::GetActiveTouchCount() const
{
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const SimTouch& t) { return t.IsActive(); }));
}

} // namespace Game::Character::Input::Mobile
