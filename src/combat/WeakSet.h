#pragma once

#include "engine/core/Object.h"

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
        engine::Ref<T>& slot = items[member];
        const bool added = slot.Get() != member;
        slot = member;
        return added;
    }
    void Remove(const T* member) { items.erase(member); }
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
                it = items.erase(it);
            }
        }
    }

private:
    std::unordered_map<const T*, engine::Ref<T>> items;
};

} // namespace Game::Combat
