#pragma once

#include "engine/core/Data.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
class Template;

// Builds object trees from their JSON description, for templates (as never-waking prototypes) and scenes.
// Objects are made inactive; fields are read once every object exists, so references can point anywhere in
// the tree; Activate then wakes the roots in order.
//
// An object node: {"name", "active", "tag", "layer" (name or number), "position", "rotation" (Euler degrees),
// "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...]}, or an instance of a
// template: {"template": "Prefabs/Name", ...overrides}.
class ObjectBuilder {
public:
    ObjectBuilder(bool prototype, int sceneHandle, std::string source);

    GameObject& Build(const DataNode& node, Transform* parent);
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
    GameObject* BuildTemplateInstance(const std::string& path, Transform* parent);
    void ApplyObjectSettings(GameObject& object, const DataNode& node, bool fresh);
    void AddComponents(GameObject& object, const DataNode& list, ObjectId fileRoot);

    bool prototype;
    int sceneHandle;
    std::string source; // named in messages
    std::vector<GameObject*> roots;
    std::vector<PendingFields> pending;
    std::vector<std::pair<ObjectId, bool>> activeStates;
    std::vector<const Template*> openTemplates; // guards against a template that contains itself
};

} // namespace engine
