/*
 * Hands out and retires the slots behind object ids, taking freed slots before the table grows.
 */
#include "engine/core/ObjectTable.h"

namespace engine {

ObjectId ObjectTable::Register(Object* object)
{
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id)
{
    if (id.slot == 0 || id.slot >= slots.size() || slots[id.slot].generation != id.generation)
        return;
    slots[id.slot].object = nullptr;
    // Ids already handed out for this slot go stale before Register reuses it: slot 3 at
    // generation 1 comes back as slot 3 at generation 2.
    ++slots[id.slot].generation;
    freeSlots.push_back(id.slot);
}

std::size_t ObjectTable::LiveCount() { return slots.size() - 1 - freeSlots.size(); }

} // namespace engine
