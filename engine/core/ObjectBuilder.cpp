/*
 * Turns data descriptions into object trees in three steps that must run in order. Build creates
 * objects and components but only queues their fields and active states; ReadFields then fills the
 * fields, when every object a reference may name exists; Activate applies the states last, so
 * nothing wakes with unread fields. The queues hold ids, not pointers, so whatever was destroyed
 * between the steps is skipped. Prototypes take the same path but get their active states at once,
 * since they never wake.
 */
#include "engine/core/ObjectBuilder.h"

#include "engine/core/DevelopmentContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace engine {

namespace {
// Finds objects by a path of names below an object, as Transform::Find does (the first child of each name),
// with the children of large groups indexed by name at the first path through them: a level's references
// would otherwise each search the thousands of children of its groups.
class ChildIndex {
public:
    // Walks one name at a time and stops with null at the first that is missing. Empty names are
    // skipped, so "A//B" and "A/" read as "A/B" and "A", and an empty path gives the starting
    // object.
    Transform* Find(Transform& from, std::string_view path)
    {
        Transform* t = &from;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (!name.empty() && !(t = Child(*t, name)))
                return nullptr;
        }
        return t;
    }

private:
    static constexpr std::size_t Indexed = 32; // fewer children are searched one by one

    Transform* Child(const Transform& parent, std::string_view name)
    {
        const std::vector<Transform*>& children = parent.Children();
        if (children.size() < Indexed) {
            for (Transform* child : children)
                if (child->gameObject().Name() == name)
                    return child;
            return nullptr;
        }
        // A new entry has a count of 0, and a group that gets here has at least 32 children, so
        // the first lookup always fills the index.
        Names& names = byParent[&parent];
        if (names.count != children.size()) { // new, or a field's reading added a child
            names.byName.clear();
            for (Transform* child : children)
                names.byName.try_emplace(child->gameObject().Name(), child);
            // With two children of one name, try_emplace above keeps the first, which is the one
            // the search of a small group would return.
            names.count = children.size();
        }
        const auto found = names.byName.find(name);
        return found == names.byName.end() ? nullptr : found->second;
    }

    // Keyed by the objects' own names, which reading fields leaves as they are.
    struct Names {
        std::size_t count = 0; // children when indexed
        std::unordered_map<std::string_view, Transform*> byName;
    };
    // The names are views into the objects' own strings, so no indexed object may be renamed or
    // destroyed while this index is in use.
    std::unordered_map<const Transform*, Names> byParent;
};

// Resolves {"ref": path, "component": type} inside the tree being built, and asset and template paths.
class TreeResolver final : public ReferenceResolver {
public:
    TreeResolver(GameObject* root, const std::vector<GameObject*>& sceneRoots, const std::string& source,
                 ChildIndex& children)
        : root(root), sceneRoots(sceneRoots), source(source), children(children)
    {
    }

    // If several keys are present, "asset" wins over "template", and "template" over "ref". An
    // asset is returned as it is, without looking at "component" and without an error from here
    // when it is null.
    Object* Resolve(const DataNode& reference) override
    {
        GameObject* object = nullptr;
        if (reference.Has("asset"))
            return Resources::LoadAsset(reference.Get("asset").AsString());
        if (reference.Has("template"))
            object = Resources::LoadPrototype(reference.Get("template").AsString());
        else if (reference.Has("ref"))
            object = FindPath(reference.Get("ref").AsString());
        if (!object) {
            Log::Error("{}: the reference {} points at nothing", source, reference.Shown());
            return nullptr;
        }
        // Without "component" the reference means the object itself.
        if (!reference.Has("component"))
            return object;
        const std::string typeName = reference.Get("component").AsString();
        // Either the full or the short type name will do, and the first component that matches is
        // taken.
        for (auto& c : object->Components())
            if (c->Type().fullName == typeName || c->Type().name == typeName)
                return c.get();
        Log::Error("{}: {} has no component {}", source, Quoted(object->Name()), Quoted(typeName));
        return nullptr;
    }

private:
    // With a root, the path starts below it and leaves out its name, and an empty path or "."
    // means the root itself. Without one, the first name picks a scene root.
    GameObject* FindPath(const std::string& path)
    {
        if (root) {
            if (path.empty() || path == ".")
                return root;
            Transform* t = children.Find(root->transform(), path);
            return t ? &t->gameObject() : nullptr;
        }
        // For "UI/Canvas/Game" the slash is at 2: "UI" picks the root and "Canvas/Game" is
        // searched below it. Only the first root of that name is searched, even if the rest of the
        // path is not found there.
        const auto slash = path.find('/');
        const std::string_view first = std::string_view(path).substr(0, slash);
        for (GameObject* r : sceneRoots)
            if (r->Name() == first) {
                if (slash == std::string::npos)
                    return r;
                Transform* t = children.Find(r->transform(), std::string_view(path).substr(slash + 1));
                return t ? &t->gameObject() : nullptr;
            }
        return nullptr;
    }

    GameObject* root;
    const std::vector<GameObject*>& sceneRoots;
    const std::string& source;
    ChildIndex& children;
};

// Hands over the address of x as three floats, so x, y and z must lie next to each other in
// Vector3. A component that ReadFloats does not write keeps its fallback value.
Vector3 ReadVector(const DataNode& node, Vector3 fallback)
{
    ReadFloats(node, &fallback.x, 3);
    return fallback;
}
} // namespace

ObjectBuilder::ObjectBuilder(bool prototype, int sceneHandle, std::string source)
    : prototype(prototype), sceneHandle(sceneHandle), source(std::move(source))
{
}

GameObject& ObjectBuilder::Build(const DataNode& node, Transform* parent)
{
    // A template's description is one file whose paths start at its top object; a scene's are its roots.
    GameObject& object = BuildNode(node, parent, ObjectId{}, prototype);
    // Only parentless objects go on the list that scene references search by their first name.
    if (!parent)
        roots.push_back(&object);
    return object;
}

// fileRoot is the object that reference paths in this file start from. A template's top object
// sets it and passes it down to its children; in a scene it stays the empty id, and paths start at
// the scene roots.
GameObject& ObjectBuilder::BuildNode(const DataNode& node, Transform* parent, ObjectId fileRoot, bool fileTop)
{
    GameObject* made = nullptr;
    std::optional<std::size_t> rootState;
    if (node.Has("template"))
        made = BuildTemplateInstance(node.Get("template").AsString(), parent, rootState);
    // Also true when the template could not be used: the node then becomes a plain object, so its
    // settings, components and children are still built.
    const bool fresh = made == nullptr;
    if (fresh) {
        made = &Runtime::Current().Internals().CreateObject(node.Get("name").AsString("New Game Object"), sceneHandle, prototype);
        // Kept inactive so that the components added below do not wake before their fields are
        // read. A prototype needs no such care.
        if (!prototype)
            made->SetActive(false);
        if (parent)
            made->transform().SetParent(parent, false);
    }
    if (fileTop)
        fileRoot = made->Id();
    GameObject& object = *made;
    ApplyObjectSettings(object, node, rootState);
    AddComponents(object, node.Get("components"), fileRoot);
    const DataNode children = node.Get("children");
    for (std::size_t i = 0; i < children.Size(); ++i)
        if (IsObjectNode(children[i], "children") && Builds(children[i]))
            BuildNode(children[i], &object.transform(), fileRoot, false);
    return object;
}

// A node marked "development": true is left out, with everything under it, unless development
// content is included. A node without the mark is built either way.
bool ObjectBuilder::Builds(const DataNode& node)
{
    return DevelopmentContent::Included() || !node.Get("development").AsBool(false);
}

bool ObjectBuilder::IsObjectNode(const DataNode& node, std::string_view list) const
{
    if (node.IsObject())
        return true;
    Log::Error("{}: an entry of \"{}\" is {}, not an object; left out", source, list, node.Shown());
    return false;
}

// Returns the root of the copy, or null after logging an error. On success rootState is the
// position of the root's entry in activeStates, so that the node can override it later.
GameObject* ObjectBuilder::BuildTemplateInstance(const std::string& path, Transform* parent,
                                                 std::optional<std::size_t>& rootState)
{
    Template* nested = Resources::LoadTemplate(path);
    if (!nested) {
        Log::Error("{}: missing template {}", source, Quoted(path));
        return nullptr;
    }
    // A template still under construction is met here when its own description leads back to it.
    // Copying it now would copy a half-built tree.
    if (!nested->IsBuilt()) {
        Log::Error("{}: the template {} contains itself", source, path);
        return nullptr;
    }
    // The same copy Instantiate makes; the node's settings and components then apply over it.
    GameObject::CopiedTree copy = GameObject::CopyTree(nested->Prototype(), parent, sceneHandle, prototype);
    // CopyTree lists parents first, so the root's state is the next one appended: with 5 states
    // already queued, it lands at index 5. A prototype queues none, and the index then only tells
    // that a template was copied.
    rootState = activeStates.size();
    for (auto& [object, active] : copy.activeStates) {
        if (prototype)
            object->SetActive(active);
        else
            activeStates.emplace_back(object->Id(), active);
    }
    return copy.root;
}

// A key that the node lacks leaves the object's value alone, so a template's copy keeps what the
// template gave it.
void ObjectBuilder::ApplyObjectSettings(GameObject& object, const DataNode& node, std::optional<std::size_t> rootState)
{
    if (node.Has("name"))
        object.SetName(node.Get("name").AsString());
    if (node.Has("tag"))
        object.SetTag(node.Get("tag").AsString());
    const DataNode layer = node.Get("layer");
    if (layer.IsNumber() || layer.IsString()) {
        // A number that cannot be read as an int and an unknown name both give -1, which the range
        // check rejects. "Water" gives 4; names from the layer table work only if it was loaded
        // before building.
        const int number = layer.IsNumber() ? layer.AsInt(-1) : Layers::NameToLayer(layer.AsString());
        if (number < 0 || number >= Layers::Count)
            Log::Error("{}: unknown layer {} on \"{}\"", source, layer.Shown(), object.Name());
        else
            object.SetLayer(number);
    }
    const DataNode isStatic = node.Get("static");
    if (isStatic.IsBool())
        object.SetStatic(isStatic.AsBool());
    else if (node.Has("static"))
        Log::Error("{}: \"static\" on \"{}\" is {}, not true or false", source, object.Name(), isStatic.Shown());
    Transform& t = object.transform();
    if (node.Has("position"))
        t.SetLocalPosition(ReadVector(node.Get("position"), t.LocalPosition()));
    // Given as Euler angles, with the present angles as the fallback.
    if (node.Has("rotation"))
        t.SetLocalRotation(Quaternion::Euler(ReadVector(node.Get("rotation"), t.LocalEulerAngles())));
    if (node.Has("scale"))
        t.SetLocalScale(ReadVector(node.Get("scale"), t.LocalScale()));
    // A template's copy keeps its template's state unless the node sets one.
    if (rootState && !node.Has("active"))
        return;
    const bool active = node.Get("active").AsBool(true);
    // A copied root already has a queued state, so that entry is overwritten; a second one would
    // leave two states for one object. A new object gets its own entry, active unless the node
    // says otherwise.
    if (prototype)
        object.activeSelf = active;
    else if (rootState)
        activeStates[*rootState].second = active;
    else
        activeStates.emplace_back(object.Id(), active);
}

void ObjectBuilder::AddComponents(GameObject& object, const DataNode& list, ObjectId fileRoot)
{
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DataNode entry = list[i];
        const std::string typeName = entry.Get("type").AsString();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->isComponent) {
            Log::Error("{}: unknown component type {} on {}", source, Quoted(typeName), Quoted(object.Name()));
            continue;
        }
        // A template instance may list a component its template already has: then only its fields change.
        Component* component = nullptr;
        // The loop runs on to the end, so of several components of this type the last is taken. A
        // type listed twice in one node therefore gives one component, with both sets of fields
        // queued in list order.
        for (auto& existing : object.Components())
            if (&existing->Type() == type)
                component = existing.get();
        if (!component)
            component = object.AddComponent(*type);
        if (!component)
            continue;
        if (entry.Has("enabled"))
            component->enabled = entry.Get("enabled").AsBool(true);
        // Not read yet, because a reference among the fields may point at an object that is built
        // later.
        if (entry.Has("fields"))
            pending.push_back({component->Id(), entry.Get("fields"), fileRoot});
    }
}

void ObjectBuilder::ReadFields()
{
    // One index serves the whole pass, so a large group is indexed once for all the references
    // through it, unless its number of children changes.
    ChildIndex children;
    for (const PendingFields& p : pending) {
        auto* component = dynamic_cast<Component*>(Object::Resolve(p.component));
        if (!component)
            continue;
        // Null for a scene's objects, which makes the resolver search the scene roots instead.
        auto* root = dynamic_cast<GameObject*>(Object::Resolve(p.root));
        TreeResolver resolver(root, roots, source, children);
        FieldReader reader(resolver, fmt::format("{}: object \"{}\", component {}", source,
                                                 component->gameObject().Name(), component->Type().name));
        component->Type().ReadFields(*component, p.fields, reader, source);
    }
    // Emptied so that a later call reads only what was built since.
    pending.clear();
}

// Does nothing for a prototype, which queues no states.
void ObjectBuilder::Activate()
{
    // Inner objects first, while their parents are still inactive; then each root wakes its whole tree.
    for (auto it = activeStates.rbegin(); it != activeStates.rend(); ++it)
        if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(it->first)))
            if (object->transform().Parent())
                object->activeSelf = it->second;
    // By now the objects below have their own flags, so one that is meant to be inactive is not
    // woken along with its root.
    for (auto& [id, active] : activeStates)
        if (auto* object = dynamic_cast<GameObject*>(Object::Resolve(id)))
            if (!object->transform().Parent())
                object->SetActive(active);
    activeStates.clear();
}

} // namespace engine
