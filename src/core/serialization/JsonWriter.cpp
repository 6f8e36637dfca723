#include "src/core/serialization/JsonWriter.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace Game::Serialization {

namespace {

// Text written straight into a string's spare room: each piece asks for room for its most bytes and is written
// through a pointer, and the string is cut to what was written at the end.
class Output {
public:
    Output(std::string& text, std::size_t expected) : text(text), used(text.size()) { text.resize(used + expected); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() { text.resize(used); }

    // Room for `count` more bytes; Done(end) takes what was written up to `end`.
    char* Room(std::size_t count)
    {
        if (text.size() - used < count) {
            text.resize(std::max(text.size() * 2, used + count));
        }
        return text.data() + used;
    }
    void Done(const char* end) { used = static_cast<std::size_t>(end - text.data()); }

    void Put(char c)
    {
        *Room(1) = c;
        ++used;
    }
    void Put(std::string_view piece)
    {
        std::memcpy(Room(piece.size()), piece.data(), piece.size());
        used += piece.size();
    }

private:
    std::string& text;
    std::size_t used;
};

void PutCodeUnit(Output& out, char32_t unit)
{
    static constexpr char hex[] = "0123456789abcdef";
    char* at = out.Room(6);
    *at++ = '\\';
    *at++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4) {
        *at++ = hex[(unit >> shift) & 0xF];
    }
    out.Done(at);
}

template <typename Integer>
void PutInteger(Output& out, Integer value)
{
    char* const at = out.Room(24);
    out.Done(std::to_chars(at, at + 24, value).ptr);
}

// Bytes written as they are: ASCII other than the quote, the backslash and the characters with an escape.
constexpr std::array<bool, 128> PlainBytes = [] {
    std::array<bool, 128> plain{};
    plain.fill(true);
    for (const char c : {'"', '\\', '\a', '\b', '\f', '\n', '\r', '\t', '\0'}) {
        plain[static_cast<unsigned char>(c)] = false;
    }
    return plain;
}();

bool IsPlain(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < PlainBytes.size() && PlainBytes[byte];
}

void PutString(Output& out, std::string_view text)
{
    out.Put('"');
    std::size_t position = 0;
    while (position < text.size()) {
        // Runs of plain bytes go out in one piece; only escapes and non-ASCII characters are decoded.
        std::size_t run = position;
        while (run < text.size() && IsPlain(text[run])) {
            ++run;
        }
        out.Put(text.substr(position, run - position));
        position = run;
        if (position == text.size()) {
            break;
        }
        const char32_t codePoint = Utf8::Decode(text, position);
        switch (codePoint) {
        case '"':
            out.Put("\\\"");
            break;
        case '\\':
            out.Put("\\\\");
            break;
        case '\a':
            out.Put("\\a");
            break;
        case '\b':
            out.Put("\\b");
            break;
        case '\f':
            out.Put("\\f");
            break;
        case '\n':
            out.Put("\\n");
            break;
        case '\r':
            out.Put("\\r");
            break;
        case '\t':
            out.Put("\\t");
            break;
        case '\0':
            out.Put("\\0");
            break;
        default:
            if (codePoint < 0x80) {
                out.Put(static_cast<char>(codePoint));
            } else if (codePoint < 0x10000) {
                PutCodeUnit(out, codePoint);
            } else {
                const char32_t offset = codePoint - 0x10000;
                PutCodeUnit(out, 0xD800 + (offset >> 10));
                PutCodeUnit(out, 0xDC00 + (offset & 0x3FF));
            }
        }
    }
    out.Put('"');
}

// How many items of a list ahead its containers, then their members' texts and containers, are asked for: the
// time of writing one small record is about that of one load.
constexpr std::size_t Ahead = 4, MembersAhead = 2;

// A tree's texts and containers lie apart on the heap, and the writer's time goes mostly into waiting for them:
// asked for ahead, while the value before them is written, they arrive in the meantime.
void Prefetch(const Value& value)
{
    if (const std::string* text = value.TryGet<std::string>()) {
        __builtin_prefetch(text->data());
    } else if (const Value::List* list = value.AsList(); list && !list->empty()) {
        __builtin_prefetch(list->data());
    } else if (const ValueMap* map = value.AsMap(); map && !map->Empty()) {
        __builtin_prefetch(&*map->begin());
    }
}

void PrefetchMembers(const Value& value)
{
    if (const Value::List* list = value.AsList()) {
        for (const Value& item : *list) {
            Prefetch(item);
        }
    } else if (const ValueMap* map = value.AsMap()) {
        for (const auto& entry : *map) {
            Prefetch(entry.second);
        }
    }
}

void PutValue(Output& out, const Value& json)
{
    switch (json.GetKind()) {
    case Value::Kind::Bool:
        out.Put(*json.TryGet<bool>() ? "true" : "false");
        break;
    case Value::Kind::Int32:
        PutInteger(out, *json.TryGet<std::int32_t>());
        break;
    case Value::Kind::Int64:
        PutInteger(out, *json.TryGet<std::int64_t>());
        break;
    case Value::Kind::Float:
        out.Done(NumberText::WriteFloat(out.Room(NumberText::MaxText), *json.TryGet<float>()));
        break;
    case Value::Kind::Double:
        out.Done(NumberText::WriteDouble(out.Room(NumberText::MaxText), *json.TryGet<double>()));
        break;
    case Value::Kind::String:
        PutString(out, *json.TryGet<std::string>());
        break;
    case Value::Kind::DateTime:
        PutString(out, json.TryGet<Game::DateTime>()->ToRoundTripString());
        break;
    case Value::Kind::List: {
        out.Put('[');
        const Value::List& items = *json.AsList();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + Ahead < items.size()) {
                Prefetch(items[i + Ahead]);
            }
            if (i + MembersAhead < items.size()) {
                PrefetchMembers(items[i + MembersAhead]);
            }
            if (i != 0) {
                out.Put(',');
            }
            PutValue(out, items[i]);
        }
        out.Put(']');
        break;
    }
    case Value::Kind::Map: {
        out.Put('{');
        PrefetchMembers(json);
        bool first = true;
        for (const auto& [name, item] : *json.AsMap()) {
            if (!first) {
                out.Put(',');
            }
            first = false;
            // Member names go out byte for byte, only a quote or a backslash escaped so that the name does not
            // end early: a name is never decoded, so two names that differ never meet in one replacement
            // character and the text reads back with every member.
            if (std::none_of(name.begin(), name.end(), [](char c) { return c == '"' || c == '\\'; })) {
                char* at = out.Room(name.size() + 3);
                *at++ = '"';
                at = std::copy(name.begin(), name.end(), at);
                *at++ = '"';
                *at++ = ':';
                out.Done(at);
            } else {
                out.Put('"');
                for (const char c : name) {
                    if (c == '"' || c == '\\') {
                        out.Put('\\');
                    }
                    out.Put(c);
                }
                out.Put("\":");
            }
            PutValue(out, item);
        }
        out.Put('}');
        break;
    }
    case Value::Kind::Null:
    case Value::Kind::Enum:
    case Value::Kind::Object:
        out.Put("null");
        break;
    }
}

} // namespace

std::string JsonWriter::Write(const Value& json)
{
    // Texts written one after the other tend to be alike in size (a save writes its values in turn), so the last
    // size is room enough for most; it saves growing a large text step by step.
    static thread_local std::size_t lastSize = 0;
    std::string text;
    {
        Output out(text, std::max<std::size_t>(lastSize, 64));
        PutValue(out, json);
    }
    lastSize = text.size();
    return text;
}

void JsonWriter::AppendString(std::string& out, std::string_view text)
{
    Output output(out, text.size() + 2);
    PutString(output, text);
}

} // namespace Game::Serialization
