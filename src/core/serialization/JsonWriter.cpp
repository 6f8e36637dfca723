#include "src/core/serialization/JsonWriter.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace Game::Serialization {

namespace {

void AppendCodeUnit(std::string& out, char32_t unit)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += hex[(unit >> shift) & 0xF];
    }
}

template <typename Integer>
void AppendInteger(std::string& out, Integer value)
{
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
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

void AppendValue(std::string& out, const Value& json)
{
    switch (json.GetKind()) {
    case Value::Kind::Bool:
        out += *json.TryGet<bool>() ? "true" : "false";
        break;
    case Value::Kind::Int32:
        AppendInteger(out, *json.TryGet<std::int32_t>());
        break;
    case Value::Kind::Int64:
        AppendInteger(out, *json.TryGet<std::int64_t>());
        break;
    case Value::Kind::Float:
        NumberText::AppendFloat(out, *json.TryGet<float>());
        break;
    case Value::Kind::Double:
        NumberText::AppendDouble(out, *json.TryGet<double>());
        break;
    case Value::Kind::String:
        JsonWriter::AppendString(out, *json.TryGet<std::string>());
        break;
    case Value::Kind::DateTime:
        JsonWriter::AppendString(out, json.TryGet<Game::DateTime>()->ToRoundTripString());
        break;
    case Value::Kind::List: {
        out += '[';
        bool first = true;
        for (const Value& item : *json.AsList()) {
            if (!first) {
                out += ',';
            }
            first = false;
            AppendValue(out, item);
        }
        out += ']';
        break;
    }
    case Value::Kind::Map: {
        out += '{';
        bool first = true;
        for (const auto& [name, item] : *json.AsMap()) {
            if (!first) {
                out += ',';
            }
            first = false;
            // Member names go out as they are, except those that would end the name early or escape the
            // closing quote: those are escaped like string values, so the text still reads back.
            if (std::none_of(name.begin(), name.end(), [](char c) { return c == '"' || c == '\\'; })) {
                out += '"';
                out += name;
                out += '"';
            } else {
                JsonWriter::AppendString(out, name);
            }
            out += ':';
            AppendValue(out, item);
        }
        out += '}';
        break;
    }
    case Value::Kind::Null:
    case Value::Kind::Enum:
    case Value::Kind::Object:
        out += "null";
        break;
    }
}

} // namespace

std::string JsonWriter::Write(const Value& json)
{
    // Texts written one after the other tend to be alike in size (a save writes its values in turn), so the last
    // size is room enough for most; it saves growing a large text step by step.
    static thread_local std::size_t lastSize = 0;
    std::string out;
    out.reserve(lastSize);
    AppendValue(out, json);
    lastSize = out.size();
    return out;
}

void JsonWriter::AppendString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t position = 0;
    while (position < text.size()) {
        // Runs of plain bytes go out in one piece; only escapes and non-ASCII characters are decoded.
        std::size_t run = position;
        while (run < text.size() && IsPlain(text[run])) {
            ++run;
        }
        out.append(text.data() + position, run - position);
        position = run;
        if (position == text.size()) {
            break;
        }
        const char32_t codePoint = Utf8::Decode(text, position);
        switch (codePoint) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            if (codePoint < 0x80) {
                out += static_cast<char>(codePoint);
            } else if (codePoint < 0x10000) {
                AppendCodeUnit(out, codePoint);
            } else {
                const char32_t offset = codePoint - 0x10000;
                AppendCodeUnit(out, 0xD800 + (offset >> 10));
                AppendCodeUnit(out, 0xDC00 + (offset & 0x3FF));
            }
        }
    }
    out += '"';
}

} // namespace Game::Serialization
