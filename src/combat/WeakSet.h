#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace Game::Combat {

// A set of engine objects by identity that holds them weakly: a destroyed member reads as absent and is
// dropped at the next walk, so nothing reached through the set is ever a dead object.
template <typename T>
class WeakSet {
public:
    // True when `member` was not in the set before.
    bool Add(T* member)
    {
        auto it = items.find(member);
        if (it == items.end()) {
            if (spare.empty())
                DropDead(); // members destroyed unwalked (a scene's, when it unloaded) keep their nodes
            if (spare.empty()) {
                // Room among the spare nodes for every node made, so a member leaving never grows that list.
                const std::size_t made = items.size() + 1;
                if (spare.capacity() < made)
                    spare.reserve(2 * made);
                it = items.try_emplace(member).first;
            } else {
                typename Map::node_type node = std::move(spare.back());
                spare.pop_back();
                node.key() = member;
                it = items.insert(std::move(node)).position;
            }
        }
        engine::Ref<T>& slot = it->second;
        const bool added = slot.Get() != member;
        slot = member;
        return added;
    }
    // Nodes for `count` members made now (when the members are made, at load), so that adding up to that many
    // in play allocates nothing.
    void MakeRoom(std::size_t count)
    {
        if (items.size() + spare.size() >= count)
            return;
        if (spare.capacity() < count)
            spare.reserve(2 * count);
        if (static_cast<float>(items.bucket_count()) * items.max_load_factor() < static_cast<float>(count))
            items.reserve(2 * count);
        while (items.size() + spare.size() < count) {
            items.try_emplace(nullptr); // no member is null
            spare.push_back(items.extract(nullptr));
        }
    }
    void Remove(const T* member)
    {
        if (const auto it = items.find(member); it != items.end())
            Recycle(it);
    }
    bool Contains(const T* member) const
    {
        const auto it = items.find(member);
        return it != items.end() && it->second.Get() == member;
    }
    // Fills `out` with the live members, so a walk may change the set; drops the dead ones.
    void Snapshot(std::vector<T*>& out)
    {
        out.clear();
        for (auto it = items.begin(); it != items.end();) {
            if (T* member = it->second.Get()) {
                out.push_back(member);
                ++it;
            } else {
                it = Recycle(it);
            }
        }
    }
    // Nodes made so far, for members and spares: what the set holds on to.
    std::size_t Nodes() const { return items.size() + spare.size(); }

private:
    void DropDead()
    {
        for (auto it = items.begin(); it != items.end();)
            it = it->second.Get() ? std::next(it) : Recycle(it);
    }
    using Map = std::unordered_map<const T*, engine::Ref<T>>;
    // Takes the member out, keeping its node for the next one added; the next member's place.
    typename Map::iterator Recycle(typename Map::iterator it)
    {
        const auto next = std::next(it);
        spare.push_back(items.extract(it));
        spare.back().mapped() = nullptr;
        return next;
    }

    Map items;
    // Nodes of members that left, so members coming and going (pooled NPCs and cars) allocate nothing.
    std::vector<typename Map::node_type> spare;
};

} // namespace Game::Combat
