#include "src/core/StringsUtility.h"

#include <cstdint>

namespace Game {

namespace {
// `num` / `divisor` (num positive) with at most `decimals` digits after the point, trailing zeros dropped.
// Integer arithmetic gives the exact decimal quotient, which is what formatting the double quotient to 15
// significant digits and rounding that text half away from zero gives for every int.
std::string Shortened(std::int64_t num, std::int64_t divisor, int decimals, const char* suffix)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::int64_t scaled = num * scale;
    const std::int64_t rounded = scaled / divisor + (2 * (scaled % divisor) >= divisor ? 1 : 0);

    std::string fraction = std::to_string(rounded % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    std::string text = std::to_string(rounded / scale);
    if (!fraction.empty())
        text += "." + fraction;
    return text + suffix;
}
} // namespace

std::string StringsUtility::FormatNumber(int num)
{
    if (num >= 100'000'000)
        return Shortened(num, 1'000'000, 1, "M");
    if (num >= 1'000'000)
        return Shortened(num, 1'000'000, 2, "M");
    if (num >= 100'000)
        return Shortened(num, 1'000, 1, "k");
    if (num >= 10'000)
        return Shortened(num, 1'000, 2, "k");
    return std::to_string(num);
}

std::string_view StringsUtility::WithoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

} // namespace Game
