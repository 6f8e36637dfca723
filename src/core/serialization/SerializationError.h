#pragma once

#include <stdexcept>

namespace Game::Serialization {

// A text that is not readable as JSON of the value format (empty, malformed, a number that does not parse).
class JsonParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that cannot be converted to the requested scalar type.
class ValueConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Game::Serialization
