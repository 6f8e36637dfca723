#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
std::uint64_t componentSequence = 0;

class TreeCloneMap final : public CloneMap {
public:
    Object* Map(Object* original) const override
    {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
    std::unordered_map<const Object*, Object*> copies;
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

void GameObject::SetActive(bool value)
{
    if (activeSelf == value)
        return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = transformComponent->Parent();
    const bool should = !prototype && activeSelf && (!parent || parent->gameObject().activeInHierarchy);
    if (should == activeInHierarchy)
        return;
    activeInHierarchy = should;
    if (should)
        Runtime::Current().Internals().Activate(*this);
    else
        Runtime::Current().Internals().Deactivate(*this);
    const std::vector<Transform*> children = transformComponent->Children();
    for (Transform* child : children)
        if (ObjectTable::Resolve(child->Id()))
            child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetSceneRecursive(int handle)
{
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
struct CloneBuild {
    TreeCloneMap map;
    std::vector<std::pair<GameObject*, bool>> activeStates;
};

// Builds the copy inactive, so nothing wakes before every field is in place.
GameObject& CloneStructure(const GameObject& src, Transform* parent, int sceneHandle, CloneBuild& build,
                           Runtime& runtime)
{
    GameObject& dst = runtime.Internals().CreateObject(src.Name(), sceneHandle, false);
    dst.SetActive(false);
    build.map.copies[&src] = &dst;
    build.map.copies[&src.transform()] = &dst.transform();
    build.activeStates.emplace_back(&dst, src.ActiveSelf());
    dst.SetTag(src.Tag());
    dst.SetLayer(src.Layer());
    if (parent)
        dst.transform().SetParent(parent, false);
    dst.transform().SetLocalPosition(src.transform().LocalPosition());
    dst.transform().SetLocalRotation(src.transform().LocalRotation());
    dst.transform().SetLocalScale(src.transform().LocalScale());
    for (std::size_t i = 1; i < src.Components().size(); ++i) {
        const Component& original = *src.Components()[i];
        if (Component* copy = dst.AddComponent(original.Type())) {
            copy->SetEnabled(original.Enabled());
            build.map.copies[&original] = copy;
        }
    }
    for (Transform* child : src.transform().Children())
        CloneStructure(child->gameObject(), &dst.transform(), sceneHandle, build, runtime);
    return dst;
}

} // namespace

GameObject& GameObject::CloneTree(const GameObject& original, Transform* parent, const Vector3* position,
                                  const Quaternion* rotation)
{
    Runtime& runtime = Runtime::Current();
    CloneBuild build;
    const int scene = parent ? parent->gameObject().GetScene().Handle() : runtime.Internals().ActiveSceneHandle();
    GameObject& root = CloneStructure(original, parent, scene, build, runtime);
    root.SetName(original.Name() + "(Clone)");
    root.sourceTemplate = original.sourceTemplate;
    if (position && rotation)
        root.transform().SetPositionAndRotation(*position, *rotation);
    for (auto& [src, dst] : build.map.copies) {
        auto* srcComponent = dynamic_cast<const Component*>(src);
        if (!srcComponent || dynamic_cast<const Transform*>(src))
            continue;
        for (const FieldInfo& field : srcComponent->Type().fields)
            field.copy(*dst, *srcComponent, build.map);
    }
    // Children first: their parents are still inactive, so only the root's switch wakes the tree.
    for (auto it = build.activeStates.rbegin(); it != build.activeStates.rend(); ++it)
        it->first->SetActive(it->second);
    return root;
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
