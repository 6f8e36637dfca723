#pragma once

#include "src/core/serialization/Value.h"

#include <string_view>

namespace Game::Serialization {

// Parses the JSON text of the value format into a plain Value tree (null, booleans, Int64, Double, texts,
// lists, maps). Beyond plain JSON it takes the bare words Infinity, -Infinity and NaN and the escapes \a and
// \0. Numbers with ".", "e" or "E" are doubles, other numbers 64-bit integers. Raises JsonParseError on any
// text that is not one such value; nesting deeper than MaxDepth is refused rather than followed.
class JsonReader {
public:
    static constexpr int MaxDepth = 256;

    static Value Parse(std::string_view text);
};

} // namespace Game::Serialization
