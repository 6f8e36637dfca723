#pragma once

#include "src/core/serialization/Value.h"

#include <string>

namespace Game::Serialization {

// Writes a JSON tree as the compact text of the value format: no spaces, doubles and floats in their stored
// number forms, texts with the format's escapes (code points above 127 as \u escapes of UTF-16 code units),
// member names unescaped. Kinds that are not JSON (enumeration members, built objects) write as null: the
// serializer turns them into JSON before this point.
class JsonWriter {
public:
    static std::string Write(const Value& json);
    // One JSON string with its quotation marks.
    static void AppendString(std::string& out, std::string_view text);
};

} // namespace Game::Serialization
