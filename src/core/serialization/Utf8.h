#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Game::Serialization {

// Code points in and out of the UTF-8 texts the game keeps in std::string.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // The code point starting at text[position], advancing position past it. A malformed sequence reads as
    // Replacement and advances by one byte, so every input makes progress.
    static char32_t Decode(std::string_view text, std::size_t& position);
    // Appends a code point; surrogates and values beyond U+10FFFF append Replacement.
    static void Append(std::string& out, char32_t codePoint);
};

} // namespace Game::Serialization
