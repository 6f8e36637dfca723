/*
 * Start records the local pose of each part, Destroy blows the parts apart, and DeInit stops them
 * and puts them back, so the same model can be used again. The poses are matched to the parts by
 * index.
 */
#include "src/props/PhysModelPseudoDynamicObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Game::GlobalComponent {

void PhysModelPseudoDynamicObject::Start()
{
    _initialTransformParts.clear();
    for (const auto& part : _pdoParts)
        if (part)
            _initialTransformParts.push_back({part->transform().LocalPosition(), part->transform().LocalRotation()});
        else
            _initialTransformParts.push_back({});
}

void PhysModelPseudoDynamicObject::Destroy(const engine::Vector3& force)
{
    for (const auto& part : _pdoParts)
        if (engine::Rigidbody* body = part.Get()) {
            body->AddForce(force, engine::ForceMode::Force);
            body->AddTorque(force, engine::ForceMode::Force);
        }
}

void PhysModelPseudoDynamicObject::DeInit()
{
    // The second bound covers a model given back before Start has run, when no pose is recorded
    // yet.
    for (std::size_t i = 0; i < _pdoParts.size() && i < _initialTransformParts.size(); ++i)
        if (engine::Rigidbody* body = _pdoParts[i].Get()) {
            // Both speeds are cleared, or a reused model would drift and spin out of its restored
            // pose.
            body->SetVelocity(engine::Vector3::Zero());
            body->SetAngularVelocity(engine::Vector3::Zero());
            body->transform().SetLocalPosition(_initialTransformParts[i].Position);
            body->transform().SetLocalRotation(_initialTransformParts[i].Rotation);
        }
}

void PhysModelPseudoDynamicObject::Declare(engine::Declaration<PhysModelPseudoDynamicObject>& d)
{
    d.Field("_pdoParts", &PhysModelPseudoDynamicObject::_pdoParts);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PhysModelPseudoDynamicObject);

} // namespace Game::GlobalComponent
