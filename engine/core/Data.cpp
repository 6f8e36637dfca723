#include "engine/core/Data.h"

#include "engine/core/MessageText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {
const Json& J(const void* p) { return *static_cast<const Json*>(p); }

// Writes `value` compactly into `out` until `out` holds more than `limit` characters. Every level writes a
// character before going down, so the recursion ends with the budget whatever the nesting.
void AppendShown(const Json& value, std::string& out, std::size_t limit)
{
    if (out.size() > limit)
        return;
    if (value.is_string()) {
        // Only the part that can show is escaped, so a text of megabytes costs no more than a short one.
        out += Quoted(value.get_ref<const std::string&>(), limit);
        return;
    }
    if (!value.is_structured()) {
        out += value.dump();
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
        if (it != value.begin())
            out += ',';
        if (object) {
            out += Quoted(it.key(), limit);
            out += ':';
        }
        AppendShown(*it, out, limit);
    }
    out += object ? '}' : ']';
}

// The offset at which `text` opens a level deeper than DataDocument::MaxDepth, if it does. Brackets inside
// texts do not count; anything else wrong is left to the parser.
std::optional<std::size_t> TooDeepAt(const std::string& text)
{
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > DataDocument::MaxDepth)
                return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}
} // namespace

struct DataDocument::Impl {
    Json root;
};

bool DataNode::IsNull() const { return !node || J(node).is_null(); }
bool DataNode::IsBool() const { return node && J(node).is_boolean(); }
bool DataNode::IsNumber() const { return node && J(node).is_number(); }
bool DataNode::IsString() const { return node && J(node).is_string(); }
bool DataNode::IsArray() const { return node && J(node).is_array(); }
bool DataNode::IsObject() const { return node && J(node).is_object(); }

bool DataNode::AsBool(bool fallback) const { return IsBool() ? J(node).get<bool>() : fallback; }
int DataNode::AsInt(int fallback) const
{
    // Through double, so that out-of-range values fall back instead of wrapping or overflowing.
    const double value = AsDouble(fallback);
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()))
        return fallback;
    return static_cast<int>(value);
}
float DataNode::AsFloat(float fallback) const { return IsNumber() ? J(node).get<float>() : fallback; }
double DataNode::AsDouble(double fallback) const { return IsNumber() ? J(node).get<double>() : fallback; }
std::string DataNode::AsString(const std::string& fallback) const
{
    return IsString() ? J(node).get<std::string>() : fallback;
}

std::size_t DataNode::Size() const { return (IsArray() || IsObject()) ? J(node).size() : 0; }

DataNode DataNode::operator[](std::size_t index) const
{
    if (!IsArray() || index >= J(node).size())
        return {};
    return DataNode(&J(node)[index]);
}

DataNode DataNode::Get(const std::string& key) const
{
    if (!IsObject())
        return {};
    auto it = J(node).find(key);
    return it == J(node).end() ? DataNode() : DataNode(&*it);
}

bool DataNode::Has(const std::string& key) const { return IsObject() && J(node).contains(key); }

std::vector<std::string> DataNode::Keys() const
{
    std::vector<std::string> keys;
    if (IsObject())
        for (auto it = J(node).begin(); it != J(node).end(); ++it)
            keys.push_back(it.key());
    return keys;
}

std::string DataNode::Shown(std::size_t limit) const
{
    if (!node)
        return "null";
    std::string text;
    AppendShown(J(node), text, limit);
    if (text.size() <= limit)
        return text;
    // Cut at a character boundary, so the message stays valid UTF-8.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    text.resize(cut);
    return text + "...";
}

DataDocument::DataDocument() : impl(std::make_unique<Impl>()) {}
DataDocument::~DataDocument() = default;
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;

std::optional<DataDocument> DataDocument::Parse(const std::string& text, std::string* error)
{
    if (const std::optional<std::size_t> offset = TooDeepAt(text)) {
        if (error)
            *error = "nested deeper than " + std::to_string(MaxDepth) + " levels at offset " + std::to_string(*offset);
        return std::nullopt;
    }
    DataDocument doc;
    try {
        doc.impl->root = Json::parse(text);
    } catch (const Json::exception& e) {
        // The parser's reason quotes what it last read, which may be a whole line of the input.
        if (error)
            *error = OneLine(e.what());
        return std::nullopt;
    }
    return doc;
}

std::optional<DataDocument> DataDocument::Load(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string reason;
    auto doc = Parse(text.str(), &reason);
    if (!doc && error)
        *error = path + ": " + reason;
    return doc;
}

DataNode DataDocument::Root() const { return DataNode(&impl->root); }

} // namespace engine
