#include "engine/core/RootList.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

void RootList::Add(GameObject& object)
{
    // The holes are closed before the list grows: objects coming and going as roots (a fight's effects and
    // ragdolls) then grow it only at a new peak of roots, not of roots and holes together.
    if (holes > 0 && items.size() == items.capacity())
        Compact();
    object.rootSlot = items.size();
    items.push_back(&object);
}

void RootList::Remove(GameObject& object)
{
    const std::size_t slot = object.rootSlot;
    if (slot >= items.size() || items[slot] != &object)
        return;
    items[slot] = nullptr;
    ++holes;
    // Trailing holes go at once, so Last() is always a root.
    while (!items.empty() && !items.back()) {
        items.pop_back();
        --holes;
    }
    if (holes * 2 > items.size())
        Compact();
}

int RootList::IndexOf(const GameObject& object) const
{
    const std::size_t slot = object.rootSlot;
    if (slot >= items.size() || items[slot] != &object)
        return -1;
    return static_cast<int>(std::count_if(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(slot),
                                          [](const GameObject* o) { return o != nullptr; }));
}

void RootList::MoveTo(GameObject& object, int index)
{
    if (IndexOf(object) < 0)
        return;
    Compact();
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(object.rootSlot));
    index = std::clamp(index, 0, static_cast<int>(items.size()));
    items.insert(items.begin() + index, &object);
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->rootSlot = i;
}

std::size_t RootList::OrderKey(const GameObject& object) { return object.rootSlot; }

std::vector<GameObject*> RootList::ToVector() const
{
    std::vector<GameObject*> out;
    out.reserve(Count());
    for (GameObject* o : items)
        if (o)
            out.push_back(o);
    return out;
}

void RootList::Compact()
{
    std::size_t kept = 0;
    for (GameObject* o : items)
        if (o) {
            o->rootSlot = kept;
            items[kept++] = o;
        }
    items.resize(kept);
    holes = 0;
}

} // namespace engine
