#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Localization {

class LocalizationUtils {
public:
    // The pieces of `text` between the tildes, empty ones left out (and those of spaces only too, when
    // `exceptWhiteSpaces`), appended to `keys`.
    static void SplitTextOnKeys(std::string_view text, std::vector<std::string>& keys, bool exceptWhiteSpaces);
    // Nothing is left once the spaces (character 32 only) are trimmed.
    static bool StringIsWhiteSpaces(std::string_view text);
    // Latin and Cyrillic letters of UTF-8 text upper-cased; every other character as it is.
    static std::string ToUpper(std::string_view text);
    // The composite format with value i in place of each "{i}".
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> values);
    // Every `from` in `text` replaced by `to`.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
};

} // namespace Game::Localization
