#pragma once

#include "src/core/serialization/Value.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Game::Serialization {

class TypeHandler;

// The state of one write: which shared objects were written already, so that an object reached twice (or
// through a cycle) is written once and referred to elsewhere.
class WriteContext {
public:
    // A shareable object is written in full with an "$id" the first time and as {"$ref": id} after that;
    // other objects are written as they are.
    Value WriteShared(const TypeHandler& actual, const void* object, const TypeHandler& declared);
    // Drops the "$id" of every object that was written only once and numbers the others 1, 2, … in text order.
    void FinishIds(Value& root) const;

private:
    std::map<std::pair<const void*, const TypeHandler*>, std::int64_t> ids;
    std::vector<bool> referenced;
};

} // namespace Game::Serialization
