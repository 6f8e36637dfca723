#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace engine {

// Slot map from ids to live objects. Slots are reused with a new generation, so stale ids never resolve.
class ObjectTable {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    static Object* Resolve(ObjectId id)
    {
        auto& s = Slots();
        if (id.slot >= s.size() || s[id.slot].generation != id.generation)
            return nullptr;
        return s[id.slot].object;
    }
    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeSlots();
};

inline bool Object::IsAlive(ObjectId id) { return ObjectTable::Resolve(id) != nullptr; }
inline Object* Object::Resolve(ObjectId id) { return ObjectTable::Resolve(id); }

} // namespace engine
