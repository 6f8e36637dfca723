#pragma once

#include <string>
#include <string_view>

namespace Game {

class StringsUtility {
public:
    // Short text of a number for money and scores: 9999, 12.35k, 150k, 1.5M, 123.5M. Below 10000 (negative
    // numbers included) the whole number; fractions show only their non-zero digits, rounded half away from zero.
    static std::string FormatNumber(int num);
    // The text without the UTF-8 byte-order mark an editor may have saved in front of it.
    static std::string_view WithoutByteOrderMark(std::string_view text);
};

} // namespace Game
