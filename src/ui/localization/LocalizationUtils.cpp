/*
 * Stateless text helpers for the localization code: cutting a text into its keys, testing for
 * blanks, upper-casing, filling placeholders and replacing substrings. They scan bytes rather than
 * characters, so UTF-8 matters only in ToUpper, which knows the two-byte Cyrillic letters.
 * SplitTextOnKeys appends to the caller's vector and ReplaceAll rewrites the caller's string; no
 * state is kept between calls.
 */
#include "src/ui/localization/LocalizationUtils.h"

#include <algorithm>

namespace Game::Localization {

void LocalizationUtils::SplitTextOnKeys(std::string_view text, std::vector<std::string>& keys, bool exceptWhiteSpaces)
{
    // Start moves one past the tilde or the end of the text, which ends the loop: for "a~b" it
    // goes 0, 2, 4. At start == size the piece is empty and is dropped.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('~', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        start = end + 1;
        if (!piece.empty() && !(exceptWhiteSpaces && StringIsWhiteSpaces(piece)))
            keys.emplace_back(piece);
    }
}

bool LocalizationUtils::StringIsWhiteSpaces(std::string_view text)
{
    // True for an empty text as well, since no character fails the test.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// Cyrillic letters are two bytes in UTF-8: а..п (D0 B0..BF) -> А..П (D0 90..9F), р..я (D1 80..8F) ->
// Р..Я (D0 A0..AF), ё (D1 91) -> Ё (D0 81).
std::string LocalizationUtils::ToUpper(std::string_view text)
{
    std::string upper;
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // At the last byte this is 0, which matches no pair, so a letter cut in half is copied
        // unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c >= 'a' && c <= 'z') {
            upper += static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) {
            upper += static_cast<char>(0xD0);
            upper += static_cast<char>(next - 0x20);
            // The second byte of the pair has been used already.
            ++i;
        } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) {
            upper += static_cast<char>(0xD0);
            upper += static_cast<char>(next + 0x20);
            ++i;
        } else if (c == 0xD1 && next == 0x91) {
            upper += static_cast<char>(0xD0);
            upper += static_cast<char>(0x81);
            ++i;
        } else {
            upper += static_cast<char>(c);
        }
    }
    return upper;
}

// One pass over the format, so a value holding "{1}" stays as it is.
std::string LocalizationUtils::Format(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const std::size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        const std::string_view digits = close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
        // Only a single digit below the number of values counts as a placeholder. Otherwise just
        // the brace is copied and the scan goes on behind it, so "{{0}" with "x" gives "{x".
        if (digits.size() == 1 && digits[0] >= '0' && digits[0] < static_cast<char>('0' + values.size())) {
            text += *(values.begin() + (digits[0] - '0'));
            i = close;
        } else {
            text += format[i];
        }
    }
    return text;
}

void LocalizationUtils::ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (text.find(from) == std::string::npos)
        return;
    // The result is built aside, so inserted text is not searched again: "a" to "aa" turns "aba"
    // into "aabaa".
    std::string replaced;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        replaced.append(text, start, at - start).append(to);
        start = at + from.size();
    }
    replaced.append(text, start);
    text = std::move(replaced);
}

} // namespace Game::Localization
