#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Outside text as a message shows it: in quotation marks, with quotation marks, backslashes, line breaks and
// other control characters escaped and the text cut to `limit` characters with "...", so one bad input
// gives one line of sane length.
std::string Quoted(std::string_view text, std::size_t limit = 80);

// A reason handed on from elsewhere (a library, the system) as one line: control characters escaped, cut to
// `limit` characters with "...".
std::string OneLine(std::string_view text, std::size_t limit = 200);

} // namespace engine
