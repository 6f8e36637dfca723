#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct TypeInfo;

// A type asked for by FindObjectOfType and its kin: a class or an interface, tested on a component.
struct TypeQuery {
    std::size_t id;
    bool (*matches)(const Component&);
};
std::size_t NextTypeQueryId();
template <typename T>
const TypeQuery& QueryFor()
{
    static const TypeQuery query{NextTypeQueryId(),
                                 [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    return query;
}

// The components of the runtime's scene objects by type. A lookup visits the components of the types asked for,
// never the whole world; answers come in scene and hierarchy order (this object's components in their order).
// Those on objects active in the hierarchy are kept apart, as objects activate and deactivate, only for the
// types a lookup of active components has asked for: the rest (bones, meshes, the parts of pooled figures) go
// in and out of activity without a list to keep.
class ComponentRegistry {
public:
    void Add(Component& component);
    void Remove(Component& component);
    void SetActive(Component& component, bool active);

    // The first match in a loaded scene, or null.
    Component* FindFirst(const TypeQuery& query, bool includeInactive);
    // Every match in a loaded scene; the list is valid until the next lookup.
    const std::vector<Component*>& FindAll(const TypeQuery& query, bool includeInactive);

private:
    static constexpr std::uint32_t NoBucket = UINT32_MAX;
    enum Membership { All = 0, Active = 1 };
    struct Bucket {
        std::vector<Component*> members[2];
        bool keepsActive = false; // members[Active] is kept: a lookup of active ones has asked for the type
    };
    // Which buckets hold components of a queried type; a bucket that was empty when first seen is decided
    // once it holds a component to test.
    struct Matches {
        std::vector<std::uint32_t> buckets;
        std::vector<std::uint32_t> undecided;
        std::size_t bucketsSeen = 0;
    };

    Matches& Refresh(const TypeQuery& query);
    // The members a lookup visits; `filtered` when those on inactive objects are among them.
    const std::vector<Component*>& Candidates(Bucket& bucket, bool includeInactive, bool& filtered);
    void Insert(Component& component, Membership list);
    void Erase(Component& component, Membership list);
    static bool InLoadedScene(const Component& component);

    std::vector<Bucket> buckets;
    std::unordered_map<const TypeInfo*, std::uint32_t> bucketOf;
    std::vector<Matches> queries; // by TypeQuery::id
    std::vector<Component*> found;
};

// Looks up in the current runtime's registry.
Component* FindFirstOfType(const TypeQuery& query, bool includeInactive);
const std::vector<Component*>& FindAllOfType(const TypeQuery& query, bool includeInactive);

} // namespace engine
