#pragma once

#include "engine/core/Data.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;

// Builds object trees from their JSON description, for templates (as never-waking prototypes) and scenes.
// Objects are made inactive; fields are read once every object exists, so references can point anywhere in
// the tree; Activate then wakes the roots in order.
//
// An object node: {"name", "active", "static", "tag", "layer" (name or number), "position", "rotation" (Euler
// degrees), "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}, or an instance of a
// template: {"template": "Prefabs/Name", ...overrides}, which is a copy of the template's prototype made as
// GameObject::Instantiate makes it (keeping the template's name), with the node's settings, components and
// children applied over it.
class ObjectBuilder {
public:
    ObjectBuilder(bool prototype, int sceneHandle, std::string source);

    GameObject& Build(const DataNode& node, Transform* parent);
    // False for a development object while development content is left out (DevelopmentContent): it is not
    // built, nor are its children.
    static bool Builds(const DataNode& node);
    // Whether an entry of the list `list` describes an object; one that does not is named in one line and
    // left out.
    bool IsObjectNode(const DataNode& node, std::string_view list) const;
    void ReadFields();
    void Activate();
    const std::vector<GameObject*>& Roots() const { return roots; }

private:
    struct PendingFields {
        ObjectId component;
        DataNode fields;
        ObjectId root; // paths in references start here; none means the roots of the scene
    };
    GameObject& BuildNode(const DataNode& node, Transform* parent, ObjectId fileRoot, bool fileTop);
    // A copy of the template's prototype, as Instantiate makes it; `rootState` gets the index of its root's
    // entry in activeStates.
    GameObject* BuildTemplateInstance(const std::string& path, Transform* parent,
                                      std::optional<std::size_t>& rootState);
    // `rootState` is set for a template's copy.
    void ApplyObjectSettings(GameObject& object, const DataNode& node, std::optional<std::size_t> rootState);
    void AddComponents(GameObject& object, const DataNode& list, ObjectId fileRoot);

    bool prototype;
    int sceneHandle;
    std::string source; // named in messages
    std::vector<GameObject*> roots;
    std::vector<PendingFields> pending;
    std::vector<std::pair<ObjectId, bool>> activeStates;
};

} // namespace engine
