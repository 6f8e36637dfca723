#pragma once

#include "src/core/serialization/Value.h"

namespace Game::Serialization {

class ReadContext;
class TypeHandler;

// The handlers of the standard types, whose tags are fixed (TypeNames), and the untyped reading of JSON.
class StandardTypes {
public:
    static const TypeHandler& Bool();
    static const TypeHandler& Int32();
    static const TypeHandler& Int64();
    static const TypeHandler& Float();
    static const TypeHandler& Double();
    static const TypeHandler& String();
    static const TypeHandler& DateTime();
    // Value: the most general type.
    static const TypeHandler& Object();
    // Value::List: an array of values of any type.
    static const TypeHandler& ObjectList();
    // ValueMap: a dictionary from text to any value.
    static const TypeHandler& ObjectMap();

    // The dynamic value of any JSON: an object tagged with a registered type is built as that type,
    // references are resolved, everything else is read as a plain value.
    static Value ReadAny(const Value& json, ReadContext& context);
    // The plain value of an object, ignoring its own tag: its "$content" when it has one, otherwise its
    // members without the reserved ones.
    static Value ReadUntagged(const Value& json, ReadContext& context);
};

} // namespace Game::Serialization
