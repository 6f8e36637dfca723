#pragma once

#include "src/core/serialization/Value.h"

#include <string>
#include <unordered_map>

namespace Game::Serialization {

class TypeHandler;

// The state of one read: the objects defined so far under "$id", which "$ref" objects later in the text
// name. It keeps them alive until the read ends.
//
// A reference to an object that is still being read (one that encloses the reference) resolves only for
// links that do not own: owning it would make an ownership cycle that is never freed, and any text could
// ask for one.
class ReadContext {
public:
    enum class Link { Owning, Weak };

    // Defines an object whose read is under way; Complete marks the end of that read.
    void Define(const std::string& id, Value object);
    void Complete(const std::string& id);
    // The object defined under `id`, or null (also for an owning link to an object under way).
    const Value* Resolve(const std::string& id, Link link) const;

    // Builds the object found where a pointer to `declared` is expected: a reference to an object defined
    // earlier, the type its "$type" names when that derives from `declared`, or `declared` itself. The result
    // holds no object for null, for an unresolved reference and for types that cannot be built.
    Value::Object ReadShared(const TypeHandler& declared, const Value& json, Link link);

private:
    struct Entry {
        Value object;
        bool complete = false;
    };
    std::unordered_map<std::string, Entry> shared;
};

} // namespace Game::Serialization
