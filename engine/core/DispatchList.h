#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

// The components that run one lifecycle step, in update order (declared order, then creation order).
// Components join when they start and leave when disabled; joins and leaves during a pass take effect safely
// (joins run from the next pass). A component that leaves leaves a hole that keeps its place in the order, so
// one coming back (or joining next to it) takes a hole instead of moving the others; holes are closed once
// they are half the list.
class DispatchList {
public:
    explicit DispatchList(int phase);

    void Add(Component* component);
    void Remove(Component* component);
    std::size_t Size() const { return entries.size() - holes + pending.size(); }

    template <typename Call>
    void Run(Call&& call)
    {
        Merge();
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = entries[i].component)
                call(*c);
        if (holes * 2 > entries.size())
            Compact();
    }

private:
    // A place in the order; a hole keeps the key of the component that left it.
    struct Entry {
        Component* component;
        int order;
        std::uint64_t sequence;
    };
    static Entry EntryFor(Component* component);
    static bool Before(const Entry& a, const Entry& b)
    {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    }
    void Merge();
    // Places the entry into a hole next to its place in the order, or at the end; false when neither fits.
    bool PlaceWithoutMoving(const Entry& entry);
    void Place(std::size_t index, const Entry& entry);
    void Compact();

    // Room made with the runtime: a city's running components with its traffic and crowds join in play, and a
    // merge at a new peak would otherwise grow the lists in the frame it happens.
    static constexpr std::size_t Room = 1024;
    int phase;
    std::vector<Entry> entries;
    std::vector<Component*> pending;
    std::vector<Entry> misfits; // pending entries that need the others moved; kept for its capacity
    std::vector<Entry> merged;
    std::size_t holes = 0;
};

} // namespace engine
