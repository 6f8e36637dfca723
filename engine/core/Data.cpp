#include "engine/core/Data.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {
const Json& J(const void* p) { return *static_cast<const Json*>(p); }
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

std::string DataNode::Dump() const { return node ? J(node).dump() : "null"; }

DataDocument::DataDocument() : impl(std::make_unique<Impl>()) {}
DataDocument::~DataDocument() = default;
DataDocument::DataDocument(DataDocument&&) noexcept = default;
DataDocument& DataDocument::operator=(DataDocument&&) noexcept = default;

std::optional<DataDocument> DataDocument::Parse(const std::string& text, std::string* error)
{
    DataDocument doc;
    try {
        doc.impl->root = Json::parse(text);
    } catch (const Json::exception& e) {
        if (error)
            *error = e.what();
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
