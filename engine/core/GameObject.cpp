#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

namespace engine {

namespace {
std::uint64_t componentSequence = 0;

// The children of the objects whose activity is being refreshed, deepest last: each level's children are copied
// here (an OnEnable may re-parent them) instead of into a list of its own, so a steady stream of activations
// allocates nothing. An object destroyed meanwhile is nulled here, so a refresh looks up none of its children.
std::vector<Transform*> refreshedChildren;

// A tree about to change its activity: its transforms, level by level.
std::vector<const Transform*> prefetchedTree;
// Set by a refresh for the child it refreshes next: that child's tree was asked for with its parent's.
bool reachedFromParent = false;

// Asks for what a refresh reads of a whole tree before it walks it, so the misses overlap: the walk itself meets
// the tree one object after another, each miss waiting for the one above it. The transforms are found level by
// level (a level's lists asked for together, then its children), asking for each one's object on the way; then
// the objects' component lists all at once, then the components.
void PrefetchTree(const Transform& root)
{
    prefetchedTree.clear();
    prefetchedTree.push_back(&root);
    for (std::size_t level = 0; level < prefetchedTree.size();) {
        const std::size_t end = prefetchedTree.size();
        for (std::size_t i = level; i < end; ++i) {
            __builtin_prefetch(prefetchedTree[i]->Children().data());
            PrefetchActivation(&prefetchedTree[i]->gameObject());
        }
        for (std::size_t i = level; i < end; ++i)
            for (const Transform* child : prefetchedTree[i]->Children()) {
                PrefetchActivation(child);
                prefetchedTree.push_back(child);
            }
        level = end;
    }
    for (const Transform* t : prefetchedTree)
        __builtin_prefetch(t->gameObject().Components().data());
    for (const Transform* t : prefetchedTree) {
        const auto& components = t->gameObject().Components();
        for (std::size_t c = 1; c < components.size(); ++c)
            PrefetchActivation(components[c].get());
    }
}

// Originals paired with their copies in one open-addressed table: a city's tree pairs tens of thousands of parts,
// and a node of their own per pair scattered them over the heap.
class CopyTable {
public:
    // Room for `count` pairs without growing.
    void Reserve(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        if (capacity > entries.size())
            Rehash(capacity);
    }
    void Set(const Object* original, Object* copy)
    {
        if (2 * (used + 1) > entries.size())
            Rehash(std::max<std::size_t>(16, 2 * entries.size()));
        Entry& entry = entries[SlotOf(original)];
        used += entry.original ? 0 : 1;
        entry = {original, copy};
    }
    // The copy paired with `original` (null when it is paired with nothing), or `original` when it has no pair.
    Object* Map(Object* original) const
    {
        if (entries.empty())
            return original;
        const Entry& entry = entries[SlotOf(original)];
        return entry.original ? entry.copy : original;
    }

private:
    struct Entry {
        const Object* original = nullptr;
        Object* copy = nullptr;
    };
    // The entry holding `key`, or the empty one where it would go.
    std::size_t SlotOf(const Object* key) const
    {
        const std::size_t mask = entries.size() - 1;
        // Parts made one after another lie side by side: so do their entries, within each window of the heap
        // the table's size spans; the windows start at scattered places.
        const std::uintptr_t place = reinterpret_cast<std::uintptr_t>(key) >> 4;
        std::size_t slot = (place + ((place >> (64 - shift)) * 0x9E3779B97F4A7C15ull >> shift)) & mask;
        while (entries[slot].original && entries[slot].original != key)
            slot = (slot + 1) & mask;
        return slot;
    }
    void Rehash(std::size_t capacity)
    {
        std::vector<Entry> old = std::exchange(entries, std::vector<Entry>(capacity));
        shift = 64 - static_cast<unsigned>(std::countr_zero(capacity));
        for (const Entry& entry : old)
            if (entry.original)
                entries[SlotOf(entry.original)] = entry;
    }

    std::vector<Entry> entries; // a power of two long, at most half full
    std::size_t used = 0;
    unsigned shift = 64;
};

class TreeCloneMap final : public CloneMap {
public:
    Object* Map(Object* original) const override { return copies.Map(original); }
    CopyTable copies;
    // The components of `copies` (not the objects nor the transforms) in the order of the tree, for their fields.
    std::vector<std::pair<const Component*, Component*>> components;
};
} // namespace

GameObject::GameObject(const std::string& name, int sceneHandle, bool prototype)
    : prototype(prototype), sceneHandle(prototype ? 0 : sceneHandle)
{
    SetName(name);
    auto t = std::make_unique<Transform>();
    t->owner = this;
    t->type = &TypeOf<Transform>();
    t->sequence = ++componentSequence;
    transformComponent = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name)
{
    Runtime& runtime = Runtime::Current();
    GameObject& object = runtime.Internals().CreateObject(name, runtime.Internals().ActiveSceneHandle(), false);
    object.RefreshActiveInHierarchy();
    return &object;
}

Template* GameObject::SourceTemplate() const { return dynamic_cast<Template*>(Object::Resolve(sourceTemplate)); }

Component* GameObject::AddComponent(const TypeInfo& type)
{
    if (!type.isComponent || !type.create || type.cppType == typeid(Transform)) {
        Log::Error("\"{}\" cannot be added as a component to \"{}\"", type.fullName, Name());
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* component = static_cast<Component*>(made.release());
    component->owner = this;
    component->type = &type;
    component->sequence = ++componentSequence;
    components.emplace_back(component);
    contactCallbacks |= type.contactCallbacks;
    if (!prototype)
        Runtime::Current().Internals().Components().Add(*component);
    if (activeInHierarchy) {
        Runtime& runtime = Runtime::Current();
        runtime.Internals().Components().SetActive(*component, true);
        Ref<Component> alive(component);
        component->awoken = true;
        runtime.Internals().RunGuarded(*component, &Component::Awake, "Awake");
        if (alive && component->enabled && activeInHierarchy)
            runtime.Internals().EnableComponent(*component);
    }
    return component;
}

void GameObject::SetLayer(int value)
{
    if (layer == value)
        return;
    layer = value;
    transformComponent->LayerChanged();
}

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const bool prefetched = std::exchange(reachedFromParent, false);
    const Transform* parent = transformComponent->Parent();
    const bool should = !prototype && activeSelf && (!parent || parent->gameObject().activeInHierarchy);
    if (should == activeInHierarchy)
        return;
    activeInHierarchy = should;
    if (!prefetched && !transformComponent->Children().empty())
        PrefetchTree(*transformComponent);
    if (should)
        Runtime::Current().Internals().Activate(*this);
    else
        Runtime::Current().Internals().Deactivate(*this);
    const std::size_t first = refreshedChildren.size();
    const std::vector<Transform*>& children = transformComponent->Children();
    refreshedChildren.insert(refreshedChildren.end(), children.begin(), children.end());
    const std::size_t end = refreshedChildren.size();
    // The children lie apart in memory: their transforms are asked for together, and each next child's object
    // while this one's tree is walked, so the cache misses of a wide tree overlap instead of queueing.
    for (std::size_t i = first; i < end; ++i)
        PrefetchActivation(refreshedChildren[i]);
    // By index: the levels below push onto the same list, which may move it.
    for (std::size_t i = first; i < end; ++i) {
        if (i + 1 < end && refreshedChildren[i + 1])
            PrefetchActivation(&refreshedChildren[i + 1]->gameObject());
        if (Transform* child = refreshedChildren[i]) {
            reachedFromParent = true;
            child->gameObject().RefreshActiveInHierarchy();
        }
    }
    refreshedChildren.resize(first);
}

void GameObject::SetSceneRecursive(int handle)
{
    // Children always share their parent's scene, so a tree already in it stays as it is.
    if (sceneHandle == handle)
        return;
    sceneHandle = handle;
    for (Transform* child : transformComponent->Children())
        child->gameObject().SetSceneRecursive(handle);
}

void GameObject::SendMessage(const std::string& operation)
{
    bool handled = false;
    for (std::size_t i = 0; i < components.size(); ++i)
        if (const OperationInfo* op = components[i]->Type().FindOperation(operation)) {
            op->call(*components[i]);
            handled = true;
        }
    if (!handled)
        Log::Warning("SendMessage {} has no receiver on \"{}\"", operation, Name());
}

void ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit)
{
    for (auto& scene : Runtime::Current().Internals().Scenes()) {
        if (!scene->loaded)
            continue;
        const std::vector<GameObject*> roots = scene->roots.ToVector();
        for (GameObject* root : roots)
            if (visit(*root))
                return;
    }
}

namespace {

GameObject* FindInTree(GameObject& object, const std::string& name)
{
    if (!object.ActiveInHierarchy())
        return nullptr;
    if (object.Name() == name)
        return &object;
    for (Transform* child : object.transform().Children())
        if (GameObject* found = FindInTree(child->gameObject(), name))
            return found;
    return nullptr;
}

void CollectTagged(GameObject& object, const std::string& tag, std::vector<GameObject*>& out)
{
    if (!object.ActiveInHierarchy())
        return;
    if (object.CompareTag(tag))
        out.push_back(&object);
    for (Transform* child : object.transform().Children())
        CollectTagged(child->gameObject(), tag, out);
}
} // namespace

GameObject* GameObject::Find(const std::string& nameOrPath)
{
    GameObject* result = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        ForEachLoadedRoot([&](GameObject& root) { return (result = FindInTree(root, nameOrPath)) != nullptr; });
        return result;
    }
    const std::string rootName = nameOrPath.substr(0, slash);
    const std::string rest = nameOrPath.substr(slash + 1);
    ForEachLoadedRoot([&](GameObject& root) {
        if (root.Name() != rootName || !root.ActiveInHierarchy())
            return false;
        Transform* found = root.transform().Find(rest);
        if (found && found->gameObject().ActiveInHierarchy())
            result = &found->gameObject();
        return result != nullptr;
    });
    return result;
}

GameObject* GameObject::FindWithTag(const std::string& tag)
{
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag)
{
    std::vector<GameObject*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        CollectTagged(root, tag, out);
        return false;
    });
    return out;
}

namespace {
// Builds the copy's objects and components; fields are copied once every copy exists.
GameObject& CopyStructure(const GameObject& src, Transform* parent, int sceneHandle, bool prototype,
                          TreeCloneMap& map, std::vector<std::pair<GameObject*, bool>>& activeStates, Runtime& runtime)
{
    GameObject& dst = runtime.Internals().CreateObject(src.Name(), sceneHandle, prototype);
    dst.SetActive(false);
    map.copies.Set(&src, &dst);
    map.copies.Set(&src.transform(), &dst.transform());
    activeStates.emplace_back(&dst, src.ActiveSelf());
    dst.SetTag(src.Tag());
    dst.SetLayer(src.Layer());
    dst.SetStatic(src.IsStatic());
    if (parent)
        dst.transform().SetParent(parent, false);
    dst.transform().SetLocalPosition(src.transform().LocalPosition());
    dst.transform().SetLocalRotation(src.transform().LocalRotation());
    dst.transform().SetLocalScale(src.transform().LocalScale());
    for (std::size_t i = 1; i < src.Components().size(); ++i) {
        const Component& original = *src.Components()[i];
        if (Component* made = dst.AddComponent(original.Type())) {
            made->SetEnabled(original.Enabled());
            map.copies.Set(&original, made);
            map.components.emplace_back(&original, made);
        }
    }
    for (Transform* child : src.transform().Children())
        CopyStructure(child->gameObject(), &dst.transform(), sceneHandle, prototype, map, activeStates, runtime);
    return dst;
}

// Copies every declared field from each original component of the map into its copy.
void CopyFields(const TreeCloneMap& map)
{
    for (const auto& [src, dst] : map.components)
        for (const FieldInfo& field : src->Type().fields)
            field.copy(*dst, *src, map);
}

// The objects and components of a tree: what a copy of it pairs in its map.
std::size_t CountParts(const GameObject& root)
{
    std::size_t parts = 1 + root.Components().size();
    for (const Transform* child : root.transform().Children())
        parts += CountParts(child->gameObject());
    return parts;
}

// Parts of the original without a match: references to them become null.
void Unmatched(const GameObject& original, TreeCloneMap& map)
{
    for (const auto& component : original.Components())
        map.copies.Set(component.get(), nullptr);
    map.copies.Set(&original, nullptr);
    for (Transform* child : original.transform().Children())
        Unmatched(child->gameObject(), map);
}

// Pairs `original`'s objects and components with this tree's, as a reset finds them.
void MatchTrees(const GameObject& original, GameObject& copy, TreeCloneMap& map)
{
    map.copies.Set(&original, &copy);
    map.copies.Set(&original.transform(), &copy.transform());
    std::vector<bool> taken(copy.Components().size(), false);
    for (std::size_t i = 1; i < original.Components().size(); ++i) {
        const Component& component = *original.Components()[i];
        map.copies.Set(&component, nullptr);
        for (std::size_t j = 1; j < copy.Components().size(); ++j)
            if (!taken[j] && &copy.Components()[j]->Type() == &component.Type()) {
                taken[j] = true;
                map.copies.Set(&component, copy.Components()[j].get());
                map.components.emplace_back(&component, copy.Components()[j].get());
                break;
            }
    }
    const std::vector<Transform*>& children = copy.transform().Children();
    std::vector<bool> childTaken(children.size(), false);
    for (Transform* child : original.transform().Children()) {
        std::size_t j = 0;
        while (j < children.size() && (childTaken[j] || children[j]->gameObject().Name() != child->gameObject().Name()))
            ++j;
        if (j == children.size()) {
            Unmatched(child->gameObject(), map);
            continue;
        }
        childTaken[j] = true;
        MatchTrees(child->gameObject(), children[j]->gameObject(), map);
    }
}
} // namespace

GameObject::CopiedTree GameObject::CopyTree(const GameObject& original, Transform* parent, int sceneHandle,
                                            bool prototype)
{
    TreeCloneMap map;
    const std::size_t parts = CountParts(original);
    map.copies.Reserve(parts);
    map.components.reserve(parts);
    CopiedTree copy;
    copy.root = &CopyStructure(original, parent, sceneHandle, prototype, map, copy.activeStates, Runtime::Current());
    copy.root->sourceTemplate = original.sourceTemplate;
    CopyFields(map);
    return copy;
}

GameObject& GameObject::CloneTree(const GameObject& original, Transform* parent, const Vector3* position,
                                  const Quaternion* rotation)
{
    Runtime& runtime = Runtime::Current();
    const int scene = parent ? parent->gameObject().GetScene().Handle() : runtime.Internals().ActiveSceneHandle();
    CopiedTree copy = CopyTree(original, parent, scene, false);
    GameObject& root = *copy.root;
    root.SetName(original.Name() + "(Clone)");
    // Room for one more child: what play parents onto a made object (a pool's brain for its walker, a driver's
    // figure) goes on its root, and would otherwise grow the list at the first take.
    root.transform().ReserveChildren(root.transform().ChildCount() + 1);
    if (position && rotation)
        root.transform().SetPositionAndRotation(*position, *rotation);
    // Children first: their parents are still inactive, so only the root's switch wakes the tree.
    for (auto it = copy.activeStates.rbegin(); it != copy.activeStates.rend(); ++it)
        it->first->SetActive(it->second);
    return root;
}

void GameObject::ResetFieldsTo(const GameObject& original)
{
    TreeCloneMap map;
    MatchTrees(original, *this, map);
    CopyFields(map);
}

bool GameObject::ResetToTemplate()
{
    const Template* source = SourceTemplate();
    if (!source)
        return false;
    ResetFieldsTo(source->Prototype());
    return true;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent)
{
    return &CloneTree(original, parent, nullptr, nullptr);
}

GameObject* GameObject::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent)
{
    return &CloneTree(original, parent, &position, &rotation);
}

void GameObject::DontDestroyOnLoad(GameObject& object)
{
    if (object.transform().Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: \"{}\"", object.Name());
        return;
    }
    Runtime& runtime = Runtime::Current();
    runtime.Internals().RemoveRoot(object);
    object.SetSceneRecursive(runtime.Internals().PersistentSceneHandle());
    runtime.Internals().AddRoot(object);
}

void GameObject::DestroyNow()
{
    std::replace(refreshedChildren.begin(), refreshedChildren.end(), transformComponent, static_cast<Transform*>(nullptr));
    Runtime& runtime = Runtime::Current();
    if (activeSelf && activeInHierarchy) {
        activeSelf = false;
        RefreshActiveInHierarchy();
    }
    const std::vector<Transform*> children = transformComponent->Children();
    for (Transform* child : children)
        child->gameObject().DestroyNow();
    for (std::size_t i = components.size(); i-- > 0;) {
        Component& c = *components[i];
        runtime.Routines().StopAll(c);
        runtime.Routines().CancelInvoke(c, nullptr);
        if (c.awoken)
            runtime.Internals().RunGuarded(c, &Component::OnDestroy, "OnDestroy");
    }
    if (Transform* parent = transformComponent->Parent()) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), transformComponent));
        transformComponent->parent = nullptr;
    } else if (!prototype) {
        runtime.Internals().RemoveRoot(*this);
    }
    if (prototype) {
        delete this;
        return;
    }
    runtime.Internals().ReleaseObject(*this); // deletes this
}

} // namespace engine
