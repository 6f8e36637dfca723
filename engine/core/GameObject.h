#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeOf.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Template;

namespace detail {
// Whether a component is a T (a class or an interface). A component's described type is its dynamic type, so the
// answer is the same for every component of that type: one cast decides it, later lookups read a table, and the
// many components a search passes by cost no failed cast each.
template <typename T>
bool IsKindOf(const Component& component)
{
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        static std::vector<std::uint8_t> verdicts; // by TypeInfo::index: 0 not yet seen, 1 a T, 2 not
        const std::uint32_t index = component.Type().index;
        // Room for every type described so far at the first ask and for some described later (records and
        // components that only code makes, met as play goes on), so a type first met in play grows nothing.
        constexpr std::size_t LaterTypes = 128;
        if (index >= verdicts.size())
            verdicts.resize(std::max<std::size_t>(index + 1, DescribedTypeCount() + LaterTypes), 0);
        if (verdicts[index] == 0)
            verdicts[index] = dynamic_cast<const T*>(&component) ? 1 : 2;
        return verdicts[index] == 1;
    }
}
template <typename T>
T* As(Component& component)
{
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(&component);
    else
        return dynamic_cast<T*>(&component);
}
} // namespace detail

// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by the runtime; code keeps Ref<GameObject>, never the pointer, across frames.
class GameObject final : public Object {
public:
    // Makes an active root object in the active scene.
    static GameObject* Create(const std::string& name = "New Game Object");
    ~GameObject() override;

    Transform& transform() const { return *transformComponent; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);
    // Neither the object nor its renderers move after load, so the renderer may merge its geometry with its
    // neighbours' when the scene loads. Set in data ("static": true) or before the object first wakes.
    bool IsStatic() const { return isStatic; }
    void SetStatic(bool value) { isStatic = value; }

    Scene GetScene() const { return Scene(sceneHandle); }
    // Template prototypes are never awake, never in a scene, never updated: they only hold the template's values.
    bool IsPrototype() const { return prototype; }
    // The template this object was instantiated from (the root of the copy records it), or null.
    Template* SourceTemplate() const;

    template <typename T>
    T* AddComponent()
    {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    template <typename T>
    T* GetComponent() const
    {
        for (auto& c : components)
            if (detail::IsKindOf<T>(*c))
                return detail::As<T>(*c);
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const
    {
        for (auto& c : components)
            if (detail::IsKindOf<T>(*c))
                out.push_back(detail::As<T>(*c));
    }
    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
            return nullptr;
        if (auto* found = GetComponent<T>())
            return found;
        for (Transform* child : transformComponent->Children())
            if (auto* found = child->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
            return;
        GetComponents(out);
        for (Transform* child : transformComponent->Children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents upwards.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* t = transformComponent; t; t = t->Parent())
            if (includeInactive || t->gameObject().activeInHierarchy)
                if (auto* found = t->gameObject().GetComponent<T>())
                    return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (const Transform* t = transformComponent; t; t = t->Parent())
            if (includeInactive || t->gameObject().activeInHierarchy)
                t->gameObject().GetComponents(out);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    // The contact callbacks that any of its components' types defines (bits as in TypeInfo::contactCallbacks),
    // so the physics skips objects that hear none.
    std::uint8_t ContactCallbacks() const { return contactCallbacks; }

    // Calls the named operation on every component of this object that declares it.
    void SendMessage(const std::string& operation);

    // The first active object with that name, or with that path of names ("UI/Canvas/Game"), in the loaded scenes.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // A copy of an object tree: every component with its declared fields; references inside the tree point
    // to the copies. The copy is named after the original + "(Clone)".
    static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);

    // Sets the declared fields of this tree's components back to those of `original`, the tree this one was
    // copied from: components are matched by type (the n-th of a type to the n-th), children by name, and
    // references into `original` point at the matching objects of this tree. Nothing else changes.
    void ResetFieldsTo(const GameObject& original);
    // The same from the template this object was instantiated from; false when it has none.
    bool ResetToTemplate();

    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

protected:
    void DestroyNow() override;

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    friend class Template;
    friend class ObjectBuilder;
    friend class AssetStore;
    friend class RootList;
    GameObject(const std::string& name, int sceneHandle, bool prototype);
    // A copy built inactive, so that nothing wakes before every field is in place: each copied object with
    // its original's active state, parents first.
    struct CopiedTree {
        GameObject* root = nullptr;
        std::vector<std::pair<GameObject*, bool>> activeStates;
    };
    // Prototype copies belong to no scene and never wake (templates placed inside templates).
    static CopiedTree CopyTree(const GameObject& original, Transform* parent, int sceneHandle, bool prototype);
    static GameObject& CloneTree(const GameObject& original, Transform* parent, const Vector3* position,
                                 const Quaternion* rotation);
    void SetSceneRecursive(int handle);
    void RefreshActiveInHierarchy();

    // What activation reads comes first and together, ahead of the tag's text.
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool prototype = false;
    bool isStatic = false;
    std::uint8_t contactCallbacks = 0;
    int layer = 0;
    std::string tag = "Untagged";
    int sceneHandle = 0;
    ObjectId sourceTemplate;
    std::size_t runtimeIndex = 0;
    std::size_t rootSlot = 0; // place in its scene's roots while it is one
};

template <typename T>
T* Component::GetComponent() const
{
    return owner->GetComponent<T>();
}

// Visits the root objects of every loaded scene in scene order until `visit` returns true.
void ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit);

// The first component of type T (a class or an interface) on an active object in all loaded scenes, in scene
// and hierarchy order. Looked up in the runtime's registry: the cost follows the number of T, not of objects.
template <typename T>
T* FindObjectOfType(bool includeInactive = false)
{
    Component* found = FindFirstOfType(QueryFor<T>(), includeInactive);
    return found ? dynamic_cast<T*>(found) : nullptr;
}

// Appends every such component, in the same order.
template <typename T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false)
{
    for (Component* c : FindAllOfType(QueryFor<T>(), includeInactive))
        out.push_back(dynamic_cast<T*>(c));
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false)
{
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found;
}

} // namespace engine
