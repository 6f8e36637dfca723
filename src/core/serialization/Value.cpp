/*
 * Keeps map entries in a vector in insertion order, with an index from key to position once there
 * are 16 of them. Lookups by key go through Position, which asks the index if there is one and
 * scans the vector otherwise. Appending extends the index, while inserting or erasing rebuilds it
 * because later entries shift.
 */
#include "src/core/serialization/Value.h"

#include <algorithm>
#include <iterator>

namespace Game::Serialization {

ValueMap::ValueMap() = default;
// The index is owned by pointer, so a copy needs its own. It holds positions rather than
// addresses, so it fits the copied vector as it is.
ValueMap::ValueMap(const ValueMap& other)
    : entries(other.entries), index(other.index ? std::make_unique<Index>(*other.index) : nullptr)
{
}
ValueMap::ValueMap(ValueMap&&) noexcept = default;
ValueMap& ValueMap::operator=(const ValueMap& other)
{
    if (this != &other) {
        entries = other.entries;
        index = other.index ? std::make_unique<Index>(*other.index) : nullptr;
    }
    return *this;
}
ValueMap& ValueMap::operator=(ValueMap&&) noexcept = default;
ValueMap::~ValueMap() = default;

ValueMap::ValueMap(std::initializer_list<Entry> initial)
{
    // Going through Set keeps keys unique: a repeated key keeps its first place and takes the last
    // value.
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
    if (index) {
        // Must run before the append: the key is moved away there, and the current size is the
        // position the new entry will get.
        index->emplace(key, entries.size());
    }
    entries.emplace_back(std::move(key), std::move(value));
    // The 16th entry creates the index, covering the earlier 15 as well.
    if (!index && entries.size() >= IndexedFrom) {
        Reindex();
    }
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
    const std::size_t position = Position(key);
    if (position == entries.size()) {
        return false;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(position));
    Reindex();
    return true;
}

ValueMap ValueMap::TakeExact()
{
    ValueMap taken;
    taken.entries.reserve(entries.size());
    // Moves entry by entry instead of taking the whole vector, so this map keeps its allocated
    // room for refilling.
    std::move(entries.begin(), entries.end(), std::back_inserter(taken.entries));
    // Positions are unchanged, so the index moves along. This map is left with none, as an empty
    // map should be.
    taken.index = std::move(index);
    entries.clear();
    return taken;
}

// The pointer holds only until entries are added or removed, which can move them in the vector.
const Value* ValueMap::Find(std::string_view key) const
{
    const std::size_t position = Position(key);
    return position == entries.size() ? nullptr : &entries[position].second;
}

Value* ValueMap::Find(std::string_view key)
{
    const std::size_t position = Position(key);
    return position == entries.size() ? nullptr : &entries[position].second;
}

std::size_t ValueMap::Position(std::string_view key) const
{
    if (index) {
        const auto found = index->find(key);
        return found == index->end() ? entries.size() : found->second;
    }
    std::size_t position = 0;
    while (position < entries.size() && entries[position].first != key) {
        ++position;
    }
    return position;
}

void ValueMap::ForEachValue(const std::function<void(const std::string& key, Value& value)>& visit)
{
    for (Entry& entry : entries) {
        visit(entry.first, entry.second);
    }
}

// Order counts: the same members in a different order compare unequal.
bool ValueMap::operator==(const ValueMap& other) const { return entries == other.entries; }

void ValueMap::Reindex()
{
    if (entries.size() < IndexedFrom) {
        // Erasing from 16 entries down to 15 drops the index, and lookups scan again.
        index.reset();
        return;
    }
    index = std::make_unique<Index>();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        index->emplace(entries[i].first, i);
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
