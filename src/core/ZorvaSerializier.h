#pragma once

#include "src/core/serialization/Convert.h"
#include "src/core/serialization/EngineMathTypes.h"
#include "src/core/serialization/HandlerOf.h"
#include "src/core/serialization/JsonReader.h"
#include "src/core/serialization/JsonWriter.h"
#include "src/core/serialization/ReadContext.h"
#include "src/core/serialization/SerializationError.h"
#include "src/core/serialization/StandardTypes.h"
#include "src/core/serialization/TypeDescriptor.h"
#include "src/core/serialization/Value.h"
#include "src/core/serialization/WriteContext.h"

#include <string>

namespace Game::GlobalComponent {

// The game's JSON facade for saved values and JSON text assets. Stateless: every call starts afresh.
//
// Types are described once each (TypeDescriptor, EnumDescriptor); the standard scalars, the engine's vectors,
// quaternions and colours, Value, Value::List, ValueMap, and std::vector, std::map, std::optional,
// std::shared_ptr and std::weak_ptr of described types need nothing more. A "$type" in a text only ever selects a registered type: a type is registered the first time
// the serializer handles it, or by Register.
class ZorvaSerializier {
public:
    // The compact JSON of `obj` taken as a value of the most general type: scalars and lists wrapped as
    // {"$content": …, "$type": tag}, records and text-keyed dictionaries with "$type" as their last member.
    template <typename T>
    static std::string JSONSerialize(const T& obj)
    {
        Serialization::WriteContext context;
        Serialization::Value json =
            Serialization::HandlerOf<T>().WriteAs(&obj, Serialization::StandardTypes::Object(), context);
        context.FinishIds(json);
        return Serialization::JsonWriter::Write(json);
    }
    static std::string JSONSerialize(const char* text) { return JSONSerialize(std::string(text)); }

    // The value the text's "$type" tags name (untagged JSON as plain values). Raises
    // Serialization::JsonParseError for an empty or malformed text.
    static Serialization::Value JSONDeserialize(const std::string& str);

    // A T built from the text; "$type" is needed only where a value's type differs from the declared one.
    // Parts of the text that do not fit T leave T's defaults in place. Raises Serialization::JsonParseError
    // for an empty or malformed text.
    template <typename T>
    static T JSONDeserialize(const std::string& str)
    {
        const Serialization::Value json = Serialization::JsonReader::Parse(str);
        Serialization::ReadContext context;
        T value{};
        Serialization::HandlerOf<T>().ReadAs(&value, json, context);
        return value;
    }

    // Makes types known by tag before any other use: the derived classes that texts name under "$type", and
    // types that an untyped read should build.
    template <typename... Types>
    static void Register()
    {
        (Serialization::HandlerOf<Types>(), ...);
    }
};

} // namespace Game::GlobalComponent
