/*
 * Makes copies of a template's prototype through GameObject::Instantiate. Both overloads
 * dereference the prototype, so IsBuilt() must be true before either is called.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"

namespace engine {

Template::Template() = default;
Template::~Template() = default;

GameObject* Template::Instantiate(Transform* parent) const { return GameObject::Instantiate(*prototype, parent); }

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const
{
    return GameObject::Instantiate(*prototype, position, rotation, parent);
}

} // namespace engine
