#include "engine/core/Routine.h"
#include "engine/core/RoutineFrameRoom.h"

#include <algorithm>
#include <array>
#include <new>

namespace engine {

namespace {
// Frames are kept in classes of 64 bytes up to 4 KB; larger ones go to the heap each time.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64;
// Frames made for each class up to 512 bytes (where the game's routines fall) before play starts.
constexpr std::size_t ReservedClasses = 8;
constexpr std::size_t ReservedFrames = 32;
// A class that runs out makes as many frames again as it has (at least this many) in one go.
constexpr std::size_t FewestMade = 8;

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

// A freed frame holds the link to the next one, so freeing never allocates.
struct FreeFrame {
    FreeFrame* next;
};

// Freed frames by class, per thread, so no lock is needed; a frame freed on another thread than the one that
// made it joins that thread's list. The lists give their memory back when the thread ends; frames freed after
// that (by objects of static storage, which outlive the main thread's lists) go straight back to the heap.
thread_local bool listsGone = false;
struct FreeFrames {
    std::array<FreeFrame*, Classes + 1> heads{};
    std::array<std::size_t, Classes + 1> made{};
    // Rooms held by class (RoutineFrameRoom): frames kept beyond the reserve for routines that may all run at once.
    std::array<std::size_t, Classes + 1> rooms{};
    // The class of the frame taken last, which a room's sample routine has just taken.
    std::size_t lastTaken = 0;

    void Push(std::size_t c, void* frame) { heads[c] = ::new (frame) FreeFrame{heads[c]}; }
    void Make(std::size_t c, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            Push(c, ::operator new(c * Granule));
            ++made[c];
        }
    }
    // Makes what the class lacks of its reserve plus its rooms.
    void Fill(std::size_t c)
    {
        const std::size_t wanted = (c <= ReservedClasses ? ReservedFrames : 0) + rooms[c];
        if (made[c] < wanted)
            Make(c, wanted - made[c]);
    }
    ~FreeFrames()
    {
        listsGone = true;
        for (FreeFrame* head : heads)
            while (head)
                ::operator delete(std::exchange(head, head->next));
    }
};
thread_local FreeFrames freeFrames;
} // namespace

void ReserveRoutineFrames()
{
    if (listsGone)
        return;
    for (std::size_t c = 1; c <= ReservedClasses; ++c)
        freeFrames.Fill(c);
}

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t c = ClassOf(size);
    if (listsGone)
        return ::operator new(c > Classes ? size : c * Granule);
    if (c > Classes) {
        freeFrames.lastTaken = 0;
        return ::operator new(size);
    }
    if (!freeFrames.heads[c])
        freeFrames.Make(c, std::max(FewestMade, freeFrames.made[c]));
    FreeFrame* frame = freeFrames.heads[c];
    freeFrames.heads[c] = frame->next;
    freeFrames.lastTaken = c;
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t c = ClassOf(size);
    if (c > Classes || listsGone) {
        ::operator delete(frame);
        return;
    }
    freeFrames.Push(c, frame);
}

RoutineFrameRoom::RoutineFrameRoom(Routine sample)
{
    if (listsGone || !sample.Valid())
        return;
    // The sample's frame was the last one taken; a frame too big for the lists took none (and left no class).
    sizeClass = std::exchange(freeFrames.lastTaken, 0);
    if (sizeClass == 0)
        return;
    ++freeFrames.rooms[sizeClass];
    freeFrames.Fill(sizeClass);
}

void RoutineFrameRoom::Release()
{
    // The frames stay in the lists: a room taken again (the next scene's weapons) finds them made.
    if (sizeClass != 0 && !listsGone)
        --freeFrames.rooms[sizeClass];
    sizeClass = 0;
}

std::size_t RoutineFrameRoom::FramesMade() const
{
    return sizeClass != 0 && !listsGone ? freeFrames.made[sizeClass] : 0;
}

} // namespace engine
