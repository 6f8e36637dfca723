#pragma once

#include "engine/core/Routine.h"

#include <cstddef>
#include <utility>

namespace engine {

// Keeps one more frame of a routine's size ready in the calling thread's frame lists for as long as it lives. A
// holder that may start the routine at any moment keeps one (each pooled weapon, for its reload), so however many
// of them run it at once, none makes a frame in play. The routine given only shows the frame's size: it never runs.
class RoutineFrameRoom {
public:
    RoutineFrameRoom() = default;
    explicit RoutineFrameRoom(Routine sample);
    RoutineFrameRoom(RoutineFrameRoom&& other) noexcept : sizeClass(std::exchange(other.sizeClass, 0)) {}
    RoutineFrameRoom& operator=(RoutineFrameRoom&& other) noexcept
    {
        if (this != &other) {
            Release();
            sizeClass = std::exchange(other.sizeClass, 0);
        }
        return *this;
    }
    ~RoutineFrameRoom() { Release(); }

    // Frames of this room's size the calling thread has made so far, free or running; 0 for a frame too big for
    // the lists (those always come from the heap) or an empty room.
    std::size_t FramesMade() const;

private:
    void Release();

    std::size_t sizeClass = 0; // 0: no room held
};

} // namespace engine
