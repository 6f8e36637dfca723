/*
 * Converts between UTF-8 bytes and code points, one code point per call. Decode takes the sequence
 * length from the lead byte, gathers six bits from each further byte and then checks the result.
 * Append picks the length from the size of the code point.
 */
#include "src/core/serialization/Utf8.h"

namespace Game::Serialization {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

} // namespace

// `position` must be below text.size(), since the lead byte is read without a check.
char32_t Utf8::Decode(std::string_view text, std::size_t& position)
{
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this length. The bytes C0 80 would give 0, below 0x80,
    // and are refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return Replacement;
    }
    // Checked first so that the loop below cannot read past the end of a cut-off text.
    if (position + static_cast<std::size_t>(length) > text.size()) {
        ++position;
        return Replacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[position + static_cast<std::size_t>(i)]);
        if (!IsContinuation(byte)) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh: E2
            // 41 gives Replacement, then 'A'.
            ++position;
            return Replacement;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || IsSurrogate(codePoint)) {
        ++position;
        return Replacement;
    }
    position += static_cast<std::size_t>(length);
    return codePoint;
}

void Utf8::Append(std::string& out, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || IsSurrogate(codePoint)) {
        codePoint = Replacement;
    }
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

} // namespace Game::Serialization
