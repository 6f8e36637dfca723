/*
 * Turns a standing prop into a physics body when it is pushed or hit hard enough, and back into a
 * standing one when its object is switched off. Awake records the pose to return to, OnEnable
 * joins the configuration, ReplaceOnDynamic adds the body and reports it there, and OnDisable
 * leaves the list and undoes the change. Being dynamic and owning a body are separate states: a
 * prop that already carried a rigidbody becomes dynamic without owning one. Extra colliders pass
 * their impacts on to the main prop.
 */
#include "src/props/PseudoDynamicObject.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "src/props/PdoConfiguration.h"

#include <stdexcept>

namespace Game::GlobalComponent {

engine::Rigidbody* PseudoDynamicObject::OwnRigidbody() const { return ownRigidbody.Get(); }

void PseudoDynamicObject::Awake()
{
    initialPosition = transform().Position();
    initialRotation = transform().Rotation();
    if (!m_Animation)
        m_Animation = GetComponent<engine::Animator>();
}

void PseudoDynamicObject::OnEnable()
{
    if (m_Animation)
        m_Animation->SetEnabled(true);
    for (const auto& object : _turnOnObjects)
        if (object)
            object->SetActive(false);
    for (const auto& object : _turnOffObjects)
        if (object)
            object->SetActive(true);
    if (m_Config)
        m_Config->Add(*this);
}

void PseudoDynamicObject::OnDisable()
{
    // Leaves through the configuration it really joined, even if m_Config has been changed since.
    if (PdoConfiguration* config = joinedConfig.Get())
        config->Remove(*this);
    // An object still active in the hierarchy means that only this component was disabled, so the
    // prop keeps its body and its present place.
    if (gameObject().ActiveInHierarchy() || !ownRigidbody)
        return;
    // Stashed with its sector: it stands in its place again, static, when the sector comes back.
    engine::Object::Destroy(ownRigidbody.Get());
    ownRigidbody = nullptr;
    // Without this reset the next hit would take the prop for dynamic and never add a new body.
    alreadyDynamic = false;
    transform().SetPositionAndRotation(initialPosition, initialRotation);
    if (m_Animation)
        m_Animation->SetEnabled(true);
}

void PseudoDynamicObject::ReplaceOnDynamic(const engine::Vector3& force, const engine::Vector3& direction)
{
    if (m_Animation)
        m_Animation->SetEnabled(false);
    if (!alreadyDynamic) {
        alreadyDynamic = true;
        // A rigidbody that was there before is not taken over: ownRigidbody stays empty, so the
        // push is not applied here and OnDisable does not destroy it.
        if (GetComponent<engine::Rigidbody>())
            return;
        engine::Rigidbody* body = gameObject().AddComponent<engine::Rigidbody>();
        if (m_Config)
            body->SetMass(static_cast<float>(m_Config->BodyMass));
        ownRigidbody = body;
        // There is no joined configuration while the prop is disabled; Add then lists it as
        // dynamic when it is enabled.
        if (PdoConfiguration* config = joinedConfig.Get())
            config->AddDynamic(*this);
    }
    engine::Rigidbody* body = ownRigidbody.Get();
    if (!body)
        return;
    body->AddForce(force, engine::ForceMode::Impulse);
    body->AddTorque(direction, engine::ForceMode::Impulse);
}

void PseudoDynamicObject::OnCollisionEnter(const engine::Collision& collision)
{
    if (alreadyDynamic || IsDead() || !collision.rigidbody || !m_Config)
        return;
    // With a StayImpulse of 9000, an impulse of 8999 leaves the prop standing and one of exactly
    // 9000 knocks it loose.
    if (collision.impulse.Magnitude() < m_Config->StayImpulse)
        return;
    // The hitting body keeps the speed it came with, as if the prop had not been there.
    collision.rigidbody->SetVelocity(collision.relativeVelocity);
    ReplaceOnDynamic(engine::Vector3::Zero(), engine::Vector3::Zero());
}

void PseudoDynamicObject::Declare(engine::Declaration<PseudoDynamicObject>& d)
{
    d.Field("m_Config", &PseudoDynamicObject::m_Config)
        .Field("_turnOnObjects", &PseudoDynamicObject::_turnOnObjects)
        .Field("_turnOffObjects", &PseudoDynamicObject::_turnOffObjects)
        .Field("m_Animation", &PseudoDynamicObject::m_Animation);
}

void PseudoDynamicObjectSupport::OnCollisionEnter(const engine::Collision& collision)
{
    PseudoDynamicObject* main = MainPDO();
    if (!main)
        throw std::logic_error("The main pseudo-dynamic object of " + gameObject().Name() + " is missing");
    // The call is virtual, so a prop with health is also hurt by impacts on its extra colliders.
    if (!main->OwnRigidbody())
        main->OnCollisionEnter(collision);
}

void PseudoDynamicObjectSupport::Declare(engine::Declaration<PseudoDynamicObjectSupport>& d)
{
    d.Field("_mainPDO", &PseudoDynamicObjectSupport::_mainPDO);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::PseudoDynamicObject);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::PseudoDynamicObjectSupport);
ENGINE_REGISTER_TYPE(Game::GlobalComponent::CityObject);

} // namespace Game::GlobalComponent
