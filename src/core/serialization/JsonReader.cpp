/*
 * A recursive-descent parser that turns JSON text into a Value tree in one pass, with a single
 * read position shared by its methods. Document reads one value through Any, which picks a method
 * by the first character; Object and Array call Any again for their contents, one level deeper.
 * Each method leaves the position just past what it read, so the caller can look for a comma or a
 * closing bracket next. An error is thrown as JsonParseError and ends the parse, so no partial
 * tree is returned.
 */
#include "src/core/serialization/JsonReader.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/SerializationError.h"
#include "src/core/serialization/Utf8.h"

#include <deque>
#include <iterator>
#include <string>

namespace Game::Serialization {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters of a bare token: numbers and the words true, false, null, Infinity and NaN.
bool IsTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' || c == '-' ||
           c == '.';
}

// Returns 0 to 15, or -1 for a character that is not a hexadecimal digit; CodeUnit relies on the
// negative value to report it.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Serves one parse: the position and the scratch containers start fresh with each instance, and
// only Document is meant to be called.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    Value Document()
    {
        SkipSpace();
        if (AtEnd()) {
            throw JsonParseError("JSON text is empty");
        }
        Value value = Any(0);
        SkipSpace();
        // One value must use up the whole text, so "1 2" fails here at offset 2.
        if (!AtEnd()) {
            Fail("Unexpected text after the JSON value");
        }
        return value;
    }

private:
    Value Any(int depth)
    {
        // The outermost value has depth 0, so a value at depth 256 is still read and one at 257 is
        // refused. This bounds the recursion, and with it the stack that a deeply nested text can
        // use.
        if (depth > JsonReader::MaxDepth) {
            Fail("JSON nesting is too deep");
        }
        SkipSpace();
        if (AtEnd()) {
            throw JsonParseError("Unexpected end of JSON text");
        }
        switch (text[position]) {
        case '{':
            return Object(depth);
        case '[':
            return Array(depth);
        case '"':
            return Value(String());
        default:
            return Token();
        }
    }

    Value Object(int depth)
    {
        ++position;
        // The members' own containers take the scratch of depth + 1 or deeper, so this reference
        // is not reused while the object is being read.
        ValueMap& members = Scratch(mapScratch, depth);
        SkipSpace();
        if (Consume('}')) {
            return Value(ValueMap());
        }
        while (true) {
            SkipSpace();
            // Also reached after a comma, which is why a trailing comma as in {"a":1,} is refused.
            if (AtEnd() || text[position] != '"') {
                Fail("Expected a member name");
            }
            std::string name = String();
            SkipSpace();
            if (!Consume(':')) {
                Fail("Expected ':' after a member name");
            }
            members.Set(std::move(name), Any(depth + 1));
            SkipSpace();
            if (Consume('}')) {
                return Value(members.TakeExact());
            }
            if (!Consume(',')) {
                Fail("Expected ',' or '}' in an object");
            }
        }
    }

    Value Array(int depth)
    {
        ++position;
        Value::List& items = Scratch(listScratch, depth);
        SkipSpace();
        if (Consume(']')) {
            return Value(Value::List());
        }
        while (true) {
            items.push_back(Any(depth + 1));
            SkipSpace();
            if (Consume(']')) {
                // The move iterators carry the items over without copying their subtrees, and the
                // range's known length lets the new list allocate once.
                Value list(Value::List(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end())));
                // Drops the moved-from items but keeps the capacity; without it the next array at
                // this depth would begin with them.
                items.clear();
                return list;
            }
            if (!Consume(',')) {
                Fail("Expected ',' or ']' in an array");
            }
        }
    }

    std::string String()
    {
        ++position;
        std::string out;
        while (true) {
            if (AtEnd()) {
                throw JsonParseError("Unterminated JSON string");
            }
            const char c = text[position++];
            if (c == '"') {
                return out;
            }
            // Anything but a quote or backslash is copied byte for byte, so raw UTF-8 and raw line
            // breaks pass through unchanged.
            if (c != '\\') {
                out += c;
                continue;
            }
            if (AtEnd()) {
                throw JsonParseError("Unterminated JSON string");
            }
            const char escape = text[position++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case '0':
                out += '\0';
                break;
            case 'u':
                Utf8::Append(out, CodePointAfterU());
                break;
            default:
                // Steps back over the backslash and the escape letter, so that the reported offset
                // is where the escape begins.
                position -= 2;
                Fail(std::string("Unknown escape '\\") + escape + "'");
            }
        }
    }

    // The code point of a \u escape whose "\u" was just read; a surrogate pair spans two escapes.
    char32_t CodePointAfterU()
    {
        const char32_t unit = CodeUnit();
        if (unit < 0xD800 || unit > 0xDFFF) {
            return unit;
        }
        // Only a high surrogate (D800 to DBFF) can open a pair; a low one standing first goes
        // straight to the replacement character.
        const bool pairFollows = unit <= 0xDBFF && position + 1 < text.size() && text[position] == '\\' &&
                                 text[position + 1] == 'u';
        if (pairFollows) {
            const std::size_t rewind = position;
            position += 2;
            const char32_t low = CodeUnit();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            position = rewind;
        }
        return Utf8::Replacement;
    }

    char32_t CodeUnit()
    {
        // Checked once for all four digits, so the loop below can index the text without testing
        // for its end.
        if (position + 4 > text.size()) {
            throw JsonParseError("Unterminated \\u escape");
        }
        char32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text[position++]);
            if (digit < 0) {
                // Moves back onto the bad digit, so that the offset names it and not the character
                // after it.
                --position;
                Fail("Bad hexadecimal digit in a \\u escape");
            }
            unit = unit * 16 + static_cast<char32_t>(digit);
        }
        return unit;
    }

    Value Token()
    {
        const std::size_t start = position;
        while (!AtEnd() && IsTokenChar(text[position])) {
            ++position;
        }
        const std::string_view token = text.substr(start, position - start);
        // Any has already ruled out the end of the text, so there is a character here to show. A
        // stray bracket or comma lands here too, such as the "]" in [1,].
        if (token.empty()) {
            Fail(std::string("Unexpected character '") + text[position] + "'");
        }
        if (token == "true") {
            return Value(true);
        }
        if (token == "false") {
            return Value(false);
        }
        if (token == "null") {
            return Value();
        }
        if (token == "Infinity" || token == "-Infinity" || token == "NaN") {
            // ParseDouble knows exactly these three words, so its result can be dereferenced
            // unchecked.
            return Value(*NumberText::ParseDouble(token));
        }
        const char first = token.front();
        if (!(first == '-' || first == '+' || first == '.' || (first >= '0' && first <= '9'))) {
            position = start;
            Fail("Unexpected word '" + std::string(token) + "'");
        }
        // The spelling decides the type, not the value: "1e2" and "100.0" become doubles, "100" an
        // Int64.
        if (token.find_first_of(".eE") != std::string_view::npos) {
            if (const auto number = NumberText::ParseDouble(token)) {
                return Value(*number);
            }
            throw JsonParseError("Bad double format with " + std::string(token));
        }
        // A whole number beyond the 64-bit range is an error and does not fall back to a double:
        // 9223372036854775808 is refused.
        if (const auto number = NumberText::ParseInt64(token)) {
            return Value(*number);
        }
        throw JsonParseError("Bad Int64 format with " + std::string(token));
    }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(text[position])) {
            ++position;
        }
    }

    bool Consume(char c)
    {
        if (AtEnd() || text[position] != c) {
            return false;
        }
        ++position;
        return true;
    }

    bool AtEnd() const { return position >= text.size(); }

    // The offset counts bytes from zero at the current position, so callers move the position
    // first when the fault lies earlier.
    [[noreturn]] void Fail(const std::string& message) const
    {
        throw JsonParseError(message + " at offset " + std::to_string(position));
    }

    // A container is read into the scratch one of its depth, which keeps its room from one container to the
    // next, and then moved into one of its exact size: growing each in steps would leave the tree spread over
    // the holes of its earlier sizes, which makes every later walk over it (writing it out) slower.
    template <typename Container>
    static Container& Scratch(std::deque<Container>& scratch, int depth)
    {
        while (scratch.size() <= static_cast<std::size_t>(depth)) {
            scratch.emplace_back(); // the deque keeps the shallower ones in place
        }
        return scratch[static_cast<std::size_t>(depth)];
    }

    // A view only: the caller's text must outlive the parser, while the strings in the tree are
    // copies.
    std::string_view text;
    std::size_t position = 0;
    // Indexed by depth. In [[1],[2]] both inner arrays fill listScratch[1] in turn, while the
    // outer one is still collecting in listScratch[0].
    std::deque<ValueMap> mapScratch;
    std::deque<Value::List> listScratch;
};

} // namespace

Value JsonReader::Parse(std::string_view text) { return Parser(text).Document(); }

} // namespace Game::Serialization
