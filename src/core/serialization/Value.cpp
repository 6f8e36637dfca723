#include "src/core/serialization/Value.h"

namespace Game::Serialization {

ValueMap::ValueMap() = default;
ValueMap::ValueMap(const ValueMap&) = default;
ValueMap::ValueMap(ValueMap&&) noexcept = default;
ValueMap& ValueMap::operator=(const ValueMap&) = default;
ValueMap& ValueMap::operator=(ValueMap&&) noexcept = default;
ValueMap::~ValueMap() = default;

ValueMap::ValueMap(std::initializer_list<Entry> initial)
{
    for (const Entry& entry : initial) {
        Set(entry.first, entry.second);
    }
}

void ValueMap::Set(std::string key, Value value)
{
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    index.emplace(key, entries.size());
    entries.emplace_back(std::move(key), std::move(value));
}

void ValueMap::Insert(std::size_t position, std::string key, Value value)
{
    if (Value* existing = Find(key)) {
        *existing = std::move(value);
        return;
    }
    position = position > entries.size() ? entries.size() : position;
    entries.emplace(entries.begin() + static_cast<std::ptrdiff_t>(position), std::move(key), std::move(value));
    Reindex();
}

bool ValueMap::Erase(std::string_view key)
{
    const auto found = index.find(key);
    if (found == index.end()) {
        return false;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    Reindex();
    return true;
}

const Value* ValueMap::Find(std::string_view key) const
{
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

Value* ValueMap::Find(std::string_view key)
{
    const auto found = index.find(key);
    return found == index.end() ? nullptr : &entries[found->second].second;
}

void ValueMap::ForEachValue(const std::function<void(const std::string& key, Value& value)>& visit)
{
    for (Entry& entry : entries) {
        visit(entry.first, entry.second);
    }
}

bool ValueMap::operator==(const ValueMap& other) const { return entries == other.entries; }

void ValueMap::Reindex()
{
    index.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        index.emplace(entries[i].first, i);
    }
}

bool Value::IsNumber() const
{
    switch (GetKind()) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Float:
    case Kind::Double:
        return true;
    default:
        return false;
    }
}

} // namespace Game::Serialization
