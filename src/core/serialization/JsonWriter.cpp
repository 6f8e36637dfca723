#include "src/core/serialization/JsonWriter.h"

#include "src/core/serialization/NumberText.h"
#include "src/core/serialization/Utf8.h"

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

void AppendValue(std::string& out, const Value& json)
{
    switch (json.GetKind()) {
    case Value::Kind::Bool:
        out += *json.TryGet<bool>() ? "true" : "false";
        break;
    case Value::Kind::Int32:
        out += std::to_string(*json.TryGet<std::int32_t>());
        break;
    case Value::Kind::Int64:
        out += std::to_string(*json.TryGet<std::int64_t>());
        break;
    case Value::Kind::Float:
        out += NumberText::Float(*json.TryGet<float>());
        break;
    case Value::Kind::Double:
        out += NumberText::Double(*json.TryGet<double>());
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
            if (name.find_first_of("\"\\") == std::string::npos) {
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
    std::string out;
    AppendValue(out, json);
    return out;
}

void JsonWriter::AppendString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t position = 0;
    while (position < text.size()) {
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
