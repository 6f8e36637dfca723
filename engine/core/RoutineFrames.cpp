#include "engine/core/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {
// Frames are kept in classes of 64 bytes up to 4 KB; larger ones go to the heap each time.
constexpr std::size_t Granule = 64;
constexpr std::size_t Classes = 64;

std::size_t ClassOf(std::size_t size) { return (size + Granule - 1) / Granule; }

// Freed frames by class, per thread, so no lock is needed; a frame freed on another thread than the one that
// made it joins that thread's list. The lists give their memory back when the thread ends; frames freed after
// that (by objects of static storage, which outlive the main thread's lists) go straight back to the heap.
thread_local bool listsGone = false;
struct FreeFrames {
    std::array<std::vector<void*>, Classes + 1> lists;
    ~FreeFrames()
    {
        listsGone = true;
        for (std::size_t c = 1; c < lists.size(); ++c)
            for (void* frame : lists[c])
                ::operator delete(frame);
    }
};
thread_local FreeFrames freeFrames;
} // namespace

void* Routine::promise_type::operator new(std::size_t size)
{
    const std::size_t c = ClassOf(size);
    if (c > Classes)
        return ::operator new(size);
    if (listsGone)
        return ::operator new(c * Granule);
    std::vector<void*>& list = freeFrames.lists[c];
    if (list.empty())
        return ::operator new(c * Granule);
    void* frame = list.back();
    list.pop_back();
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept
{
    const std::size_t c = ClassOf(size);
    if (c > Classes) {
        ::operator delete(frame);
        return;
    }
    if (listsGone) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& list = freeFrames.lists[c];
    try {
        list.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
    }
}

} // namespace engine
