#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

// Identifies an engine object by slot and generation; a destroyed object's id never resolves again.
struct ObjectId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Slot map from ids to live objects. Slots are reused with a new generation, so stale ids never resolve.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id)
    {
        if (id.slot >= slots.size() || slots[id.slot].generation != id.generation)
            return nullptr;
        return slots[id.slot].object;
    }
    static std::size_t LiveCount();

private:
    // Slot 0 is never used, so a default id never resolves.
    static inline std::vector<ObjectSlot> slots = std::vector<ObjectSlot>(1);
    static inline std::vector<std::uint32_t> freeSlots;
};

} // namespace engine
