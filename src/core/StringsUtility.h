#pragma once

#include <string>

namespace Game {

class StringsUtility {
public:
    // Short text of a number for money and scores: 9999, 12.35k, 150k, 1.5M, 123.5M. Below 10000 (negative
    // numbers included) the whole number; fractions show only their non-zero digits, rounded half away from zero.
    static std::string FormatNumber(int num);
};

} // namespace Game
