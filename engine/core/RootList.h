#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// The root objects of one scene, in order. An object leaves at once wherever it stands: its place becomes a
// hole that a later compaction closes, so the order of the others holds without a search.
class RootList {
public:
    void Add(GameObject& object);
    void Remove(GameObject& object);
    // Room for `more` roots beyond those there now (holes included).
    void MakeRoom(std::size_t more) { items.reserve(items.size() + more); }
    std::size_t Count() const { return items.size() - holes; }
    bool Empty() const { return items.empty(); }
    GameObject& Last() const { return *items.back(); }
    // Position among the roots (0 first), and moving there.
    int IndexOf(const GameObject& object) const;
    void MoveTo(GameObject& object, int index);
    // Compares places in the order without counting: lower comes first.
    static std::size_t OrderKey(const GameObject& object);
    std::vector<GameObject*> ToVector() const;

private:
    void Compact();

    std::vector<GameObject*> items;
    std::size_t holes = 0;
};

} // namespace engine
