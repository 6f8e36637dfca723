/*
 * Keeps the components of one phase sorted by execution order, then sequence. Add only queues a
 * component and Remove only blanks its entry, so neither shifts the entries a running pass is
 * indexing; the queue is merged in when the next pass starts. Each component's dispatchSlot for
 * this phase mirrors where it stands: -1 for absent, PendingSlot for queued, otherwise its index
 * in entries. Whatever moves an entry must therefore rewrite that slot.
 */
#include "engine/core/DispatchList.h"

#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int PendingSlot = -2;
} // namespace

DispatchList::DispatchList(int phase) : phase(phase)
{
    entries.reserve(Room);
    merged.reserve(Room);
    pending.reserve(Room / 4);
    misfits.reserve(Room / 4);
}

DispatchList::Entry DispatchList::EntryFor(Component* component)
{
    return {component, component->Type().executionOrder, component->sequence};
}

void DispatchList::Add(Component* component)
{
    if (component->dispatchSlot[phase] != -1)
        return;
    component->dispatchSlot[phase] = PendingSlot;
    pending.push_back(component);
}

void DispatchList::Remove(Component* component)
{
    int& slot = component->dispatchSlot[phase];
    if (slot == PendingSlot) {
        pending.erase(std::find(pending.begin(), pending.end(), component));
    } else if (slot >= 0) {
        // The key stays behind, so binary search still works across the hole.
        entries[static_cast<std::size_t>(slot)].component = nullptr;
        ++holes;
    }
    slot = -1;
}

void DispatchList::Merge()
{
    if (pending.empty())
        return;
    // Sorting first means the misfits also come out sorted, which the single merging pass below
    // relies on.
    std::sort(pending.begin(), pending.end(),
              [](Component* a, Component* b) { return Before(EntryFor(a), EntryFor(b)); });
    misfits.clear();
    for (Component* c : pending)
        if (!PlaceWithoutMoving(EntryFor(c)))
            misfits.push_back(EntryFor(c));
    pending.clear();
    if (misfits.empty())
        return;
    // One pass that closes the holes and lays the misfits in between.
    merged.clear();
    // With room to spare: the two buffers take turns, and a list that keeps changing size would otherwise
    // allocate on every merge.
    const std::size_t needed = entries.size() - holes + misfits.size();
    // With 10 entries, 2 holes and 3 misfits, needed is 11 and the reserve asks for 16.
    if (merged.capacity() < needed)
        merged.reserve(needed + needed / 2);
    auto next = misfits.begin();
    for (const Entry& e : entries) {
        if (!e.component)
            continue;
        for (; next != misfits.end() && Before(*next, e); ++next)
            merged.push_back(*next);
        merged.push_back(e);
    }
    merged.insert(merged.end(), next, misfits.end());
    entries.swap(merged);
    holes = 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].component->dispatchSlot[phase] = static_cast<int>(i);
}

// Keys 10, 20 (a hole) and 30 with a new 25: the search stops at 30, which is occupied, so the
// hole before it takes 25 and the order still holds.
bool DispatchList::PlaceWithoutMoving(const Entry& entry)
{
    if (entries.empty() || Before(entries.back(), entry)) {
        entries.push_back(entry);
        entry.component->dispatchSlot[phase] = static_cast<int>(entries.size() - 1);
        return true;
    }
    // Every entry before `at` comes earlier and every entry from `at` on later, holes included, so the hole
    // just before or at `at` may take it.
    const auto at = std::lower_bound(entries.begin(), entries.end(), entry, Before);
    const std::size_t index = static_cast<std::size_t>(at - entries.begin());
    if (index < entries.size() && !entries[index].component) {
        Place(index, entry);
        return true;
    }
    if (index > 0 && !entries[index - 1].component) {
        Place(index - 1, entry);
        return true;
    }
    return false;
}

void DispatchList::Place(std::size_t index, const Entry& entry)
{
    entries[index] = entry;
    entry.component->dispatchSlot[phase] = static_cast<int>(index);
    --holes;
}

void DispatchList::Compact()
{
    // kept never overtakes the entry being read, so copying forward in place loses nothing.
    std::size_t kept = 0;
    for (const Entry& e : entries)
        if (e.component) {
            e.component->dispatchSlot[phase] = static_cast<int>(kept);
            entries[kept++] = e;
        }
    entries.resize(kept);
    holes = 0;
}

} // namespace engine
