#include "engine/core/ObjectTable.h"

namespace engine {

std::vector<ObjectTable::Slot>& ObjectTable::Slots()
{
    // Slot 0 is never used, so a default id never resolves.
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& ObjectTable::FreeSlots()
{
    static std::vector<std::uint32_t> free;
    return free;
}

ObjectId ObjectTable::Register(Object* object)
{
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectTable::Unregister(ObjectId id)
{
    auto& slots = Slots();
    if (id.slot == 0 || id.slot >= slots.size() || slots[id.slot].generation != id.generation)
        return;
    slots[id.slot].object = nullptr;
    ++slots[id.slot].generation;
    FreeSlots().push_back(id.slot);
}

std::size_t ObjectTable::LiveCount() { return Slots().size() - 1 - FreeSlots().size(); }

} // namespace engine
