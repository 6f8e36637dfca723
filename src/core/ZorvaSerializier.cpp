/*
 * Reads JSON of undeclared type in two steps, text to tree and tree to value, with a new context
 * per call.
 */
#include "src/core/ZorvaSerializier.h"

namespace Game::GlobalComponent {

Serialization::Value ZorvaSerializier::JSONDeserialize(const std::string& str)
{
    const Serialization::Value json = Serialization::JsonReader::Parse(str);
    Serialization::ReadContext context;
    return Serialization::StandardTypes::ReadAny(json, context);
}

} // namespace Game::GlobalComponent
