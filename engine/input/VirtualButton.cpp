/*
 * Stamps presses and releases with the current frame number, so Down and Up lapse by themselves
 * when the frame count moves on.
 */
#include "engine/input/VirtualButton.h"

#include "engine/core/Time.h"

namespace engine {

void VirtualButton::Press()
{
    held = true;
    pressedFrame = Time::FrameCount();
}

void VirtualButton::Release()
{
    held = false;
    releasedFrame = Time::FrameCount();
}

bool VirtualButton::Down() const { return pressedFrame == Time::FrameCount(); }

bool VirtualButton::Up() const { return releasedFrame == Time::FrameCount(); }

} // namespace engine
