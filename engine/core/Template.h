#pragma once

#include "engine/core/Asset.h"

#include <memory>

namespace engine {

class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

// An object template: a JSON description of an object tree with its components and field values. Loading it
// builds a prototype tree that never wakes (its components can be read like any other); instantiating copies
// the prototype, names the copy after the template + "(Clone)" and records the template on the copy.
class Template final : public Asset {
public:
    Template();
    ~Template() override;

    GameObject& Prototype() const { return *prototype; }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

    // False while the prototype is being built (as when a template contains itself).
    bool IsBuilt() const { return prototype != nullptr; }

private:
    friend class AssetStore;
    GameObject* prototype = nullptr;
};

} // namespace engine
