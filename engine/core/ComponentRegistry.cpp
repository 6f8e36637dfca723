/*
 * Groups components into one bucket per concrete type and answers lookups by class or interface.
 * Insert and Erase keep a bucket's lists, and each component remembers its own position in them,
 * so neither has to search. A lookup first calls Refresh to learn which buckets match, then
 * Candidates to choose the list to walk in each. The lists are in no useful order, so Precedes
 * works out scene and hierarchy order at lookup time.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>

namespace engine {

namespace {

// A handle that is not listed gets the list's size and so sorts after every listed scene.
std::size_t SceneOrder(int handle)
{
    const auto& scenes = Runtime::Current().Internals().Scenes();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i]->handle == handle)
            return i;
    return scenes.size();
}

std::size_t Depth(const Transform* t)
{
    std::size_t depth = 0;
    for (; t->Parent(); t = t->Parent())
        ++depth;
    return depth;
}

// Compares addresses through `&*`, which works for raw and smart pointers alike. An item that is
// not in the list gets the list's size.
template <typename T>
std::size_t IndexIn(const std::vector<T>& list, const void* item)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (&*list[i] == item)
            return i;
    return list.size();
}

// Depth-first order of two different objects: scene, then the first place where their lines of parents part.
bool ObjectPrecedes(const GameObject& a, const GameObject& b)
{
    if (a.GetScene().Handle() != b.GetScene().Handle())
        return SceneOrder(a.GetScene().Handle()) < SceneOrder(b.GetScene().Handle());
    const Transform* ta = &a.transform();
    const Transform* tb = &b.transform();
    std::size_t da = Depth(ta);
    std::size_t db = Depth(tb);
    // The deeper one climbs until both are level: with depths 3 and 1, `ta` goes up two parents
    // and `tb` stays.
    for (; da > db; --da)
        ta = ta->Parent();
    for (; db > da; --db)
        tb = tb->Parent();
    if (ta == tb) // one is an ancestor of the other; the ancestor comes first
        return &ta->gameObject() == &a;
    // Both are now at the same depth but differ. Climbing together ends at two siblings, or at two
    // roots, whose parents are both null.
    while (ta->Parent() != tb->Parent()) {
        ta = ta->Parent();
        tb = tb->Parent();
    }
    if (const Transform* parent = ta->Parent())
        return IndexIn(parent->Children(), ta) < IndexIn(parent->Children(), tb);
    return RootList::OrderKey(ta->gameObject()) < RootList::OrderKey(tb->gameObject());
}

// A strict order, as std::sort requires: a component compared with itself yields equal indexes and
// so false.
bool Precedes(const Component* a, const Component* b)
{
    const GameObject& oa = a->gameObject();
    const GameObject& ob = b->gameObject();
    if (&oa == &ob)
        return IndexIn(oa.Components(), a) < IndexIn(oa.Components(), b);
    return ObjectPrecedes(oa, ob);
}

// Transforms, one on every object and never looked up in a hot path, are kept in the full list only: a lookup
// of active ones filters it by their objects, so activating and deactivating a tree leaves their bucket alone.
bool IsTransform(const Component& component) { return &component.Type() == &TypeOf<Transform>(); }

} // namespace

// Ids run from 0 without gaps, one for each type given to QueryFor, which lets Refresh use them as
// indexes into `queries`.
std::size_t NextTypeQueryId()
{
    static std::size_t next = 0;
    return next++;
}

void ComponentRegistry::Add(Component& component)
{
    if (component.registryBucket == NoBucket) {
        // The index that a new bucket would get is stored only if the type is new. Buckets are
        // never removed, so a component can keep its index for good.
        auto [it, added] = bucketOf.try_emplace(&component.Type(), static_cast<std::uint32_t>(buckets.size()));
        if (added)
            buckets.emplace_back();
        component.registryBucket = it->second;
    }
    Insert(component, All);
}

void ComponentRegistry::Remove(Component& component)
{
    if (component.registryBucket == NoBucket)
        return;
    // Erase skips a list that the component is not in, so calling Remove twice changes nothing.
    Erase(component, Active);
    Erase(component, All);
}

void ComponentRegistry::SetActive(Component& component, bool active)
{
    if (component.registryBucket == NoBucket || !buckets[component.registryBucket].keepsActive)
        return;
    if (active)
        Insert(component, Active);
    else
        Erase(component, Active);
}

void ComponentRegistry::Insert(Component& component, Membership list)
{
    int& slot = component.registrySlot[list];
    if (slot >= 0)
        return;
    Bucket& bucket = buckets[component.registryBucket];
    auto& members = bucket.members[list];
    slot = static_cast<int>(members.size());
    members.push_back(&component);
    // Room among the active for every component of the type, so activating pooled objects never grows the list.
    if (auto& active = bucket.members[Active]; list == All && active.capacity() < members.capacity() &&
                                               !IsTransform(component))
        active.reserve(members.capacity());
}

// Fills the gap with the last member instead of shifting the rest: erasing A from [A, B, C] gives
// [C, B], and C's slot changes from 2 to 0. The cost does not grow with the list, but its order is
// lost.
void ComponentRegistry::Erase(Component& component, Membership list)
{
    int& slot = component.registrySlot[list];
    if (slot < 0)
        return;
    auto& members = buckets[component.registryBucket].members[list];
    Component* last = members.back();
    members[static_cast<std::size_t>(slot)] = last;
    last->registrySlot[list] = slot;
    members.pop_back();
    // Must come last: when the component is itself the last member, the line that updates `last`
    // writes to this same slot.
    slot = -1;
}

ComponentRegistry::Matches& ComponentRegistry::Refresh(const TypeQuery& query)
{
    if (query.id >= queries.size())
        queries.resize(query.id + 1);
    Matches& m = queries[query.id];
    // Buckets created since this query last ran join the undecided ones; those already decided are
    // not tested again.
    for (; m.bucketsSeen < buckets.size(); ++m.bucketsSeen)
        m.undecided.push_back(static_cast<std::uint32_t>(m.bucketsSeen));
    for (std::size_t i = 0; i < m.undecided.size();) {
        const auto& members = buckets[m.undecided[i]].members[All];
        if (members.empty()) {
            ++i;
            continue;
        }
        // One member answers for the whole bucket, since all its components have the same concrete
        // type.
        if (query.matches(*members.front()))
            m.buckets.push_back(m.undecided[i]);
        // The last undecided entry moves into this place, so `i` stays where it is and that entry
        // is tested next.
        m.undecided[i] = m.undecided.back();
        m.undecided.pop_back();
    }
    return m;
}

// A component whose scene cannot be found counts as not loaded.
bool ComponentRegistry::InLoadedScene(const Component& component)
{
    const Runtime::Internal::SceneData* scene = Runtime::Current().Internals().FindScene(component.gameObject().GetScene().Handle());
    return scene && scene->loaded;
}

const std::vector<Component*>& ComponentRegistry::Candidates(Bucket& bucket, bool includeInactive, bool& filtered)
{
    filtered = false;
    std::vector<Component*>& all = bucket.members[All];
    // An empty bucket leaves here too: front() below needs a member, and there is no activity to
    // start keeping.
    if (includeInactive || all.empty())
        return all;
    if (bucket.keepsActive)
        return bucket.members[Active];
    if (IsTransform(*all.front())) {
        filtered = true;
        return all;
    }
    // The first lookup of active ones: from now on the type's activity is kept as it changes.
    bucket.keepsActive = true;
    // Insert adds to the Active list only, so walking `all` meanwhile stays valid. From here on
    // SetActive keeps that list up to date.
    for (Component* c : all)
        if (c->gameObject().ActiveInHierarchy())
            Insert(*c, Active);
    return bucket.members[Active];
}

Component* ComponentRegistry::FindFirst(const TypeQuery& query, bool includeInactive)
{
    Component* best = nullptr;
    for (std::uint32_t b : Refresh(query).buckets) {
        bool filtered = false;
        // One pass keeps the earliest match so far, which avoids collecting and sorting them all
        // as FindAll does.
        for (Component* c : Candidates(buckets[b], includeInactive, filtered))
            if ((!best || Precedes(c, best)) && (!filtered || c->gameObject().ActiveInHierarchy()) && InLoadedScene(*c))
                best = c;
    }
    return best;
}

const std::vector<Component*>& ComponentRegistry::FindAll(const TypeQuery& query, bool includeInactive)
{
    found.clear();
    for (std::uint32_t b : Refresh(query).buckets) {
        bool filtered = false;
        for (Component* c : Candidates(buckets[b], includeInactive, filtered))
            if ((!filtered || c->gameObject().ActiveInHierarchy()) && InLoadedScene(*c))
                found.push_back(c);
    }
    // Sorted across all buckets at once, because components of different matching types may
    // alternate in the hierarchy.
    std::sort(found.begin(), found.end(), Precedes);
    return found;
}

Component* FindFirstOfType(const TypeQuery& query, bool includeInactive)
{
    return Runtime::Current().Internals().Components().FindFirst(query, includeInactive);
}

const std::vector<Component*>& FindAllOfType(const TypeQuery& query, bool includeInactive)
{
    return Runtime::Current().Internals().Components().FindAll(query, includeInactive);
}

} // namespace engine
