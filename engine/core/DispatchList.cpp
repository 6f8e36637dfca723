#include "engine/core/DispatchList.h"

#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int PendingSlot = -2;
} // namespace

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
        items[static_cast<std::size_t>(slot)] = nullptr;
        holes = true;
    }
    slot = -1;
}

void DispatchList::Merge()
{
    if (pending.empty())
        return;
    if (holes)
        Compact();
    auto before = [](const Component* a, const Component* b) {
        if (a->Type().executionOrder != b->Type().executionOrder)
            return a->Type().executionOrder < b->Type().executionOrder;
        return a->sequence < b->sequence;
    };
    std::sort(pending.begin(), pending.end(), before);
    const bool inOrder = items.empty() || !before(pending.front(), items.back());
    items.insert(items.end(), pending.begin(), pending.end());
    pending.clear();
    if (!inOrder)
        std::stable_sort(items.begin(), items.end(), before);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->dispatchSlot[phase] = static_cast<int>(i);
}

void DispatchList::Compact()
{
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->dispatchSlot[phase] = static_cast<int>(i);
    holes = false;
}

} // namespace engine
