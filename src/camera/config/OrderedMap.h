#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Character::Config {

// Text keys to values in insertion order. The camera settings depend on that order: the first mode's keys
// drive the blend, and files are written and read in it.
template <typename V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    V* Find(std::string_view key)
    {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &entries[found->second].second;
    }
    const V* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return index.find(key) != index.end(); }

    // Replaces the value of an existing key where it stands, or appends the key.
    V& Set(std::string key, V value)
    {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return entries.back().second;
    }

    bool Erase(std::string_view key)
    {
        const auto found = index.find(key);
        if (found == index.end())
            return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
        index.clear();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index.emplace(entries[i].first, i);
        return true;
    }

    void Clear()
    {
        entries.clear();
        index.clear();
    }

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    // The first entry; the map must not be empty.
    const Entry& First() const { return entries.front(); }
    Entry& First() { return entries.front(); }

    // Iteration may change values, never keys.
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::map<std::string, std::size_t, std::less<>> index;
};

} // namespace Game::Character::Config
