#include "engine/core/MessageText.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Appends `text` escaped until `out` would pass `limit`; false when the text did not fit.
bool AppendEscaped(std::string& out, std::string_view text, std::size_t limit, bool escapeQuotes)
{
    const std::size_t start = out.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (out.size() - start >= limit) {
            // A cut inside a character goes back to its start, so the text stays valid UTF-8.
            if ((c & 0xC0) == 0x80) {
                while (out.size() > start && (static_cast<unsigned char>(out.back()) & 0xC0) == 0x80)
                    out.pop_back();
                if (out.size() > start)
                    out.pop_back();
            }
            return false;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\u{:04x}", c);
        else if (escapeQuotes && (c == '"' || c == '\\'))
            (out += '\\') += static_cast<char>(c);
        else
            out += static_cast<char>(c);
    }
    return true;
}

} // namespace

std::string Quoted(std::string_view text, std::size_t limit)
{
    std::string out = "\"";
    const bool whole = AppendEscaped(out, text, limit, true);
    out += '"';
    if (!whole)
        out += "...";
    return out;
}

std::string OneLine(std::string_view text, std::size_t limit)
{
    std::string out;
    if (!AppendEscaped(out, text, limit, false))
        out += "...";
    return out;
}

} // namespace engine
