/*
 * Gives a prop a hit entity that takes collision damage, and swaps the prop for a pooled model of
 * its parts when that entity dies. While enabled it listens to the entity's DiedEvent, and each
 * enabling revives the entity and makes the prop breakable again. On death the model takes over
 * the prop's place and scale, receives the force of the last hit and returns to the pool after a
 * delay. Without a model prefab, death goes through ReplaceOnDynamic instead.
 */
#include "src/props/ComplexPseudoDynamicObject.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "src/character/Player.h"
#include "src/core/PoolManager.h"
#include "src/props/PDOHitEntity.h"
#include "src/props/PhysModelPseudoDynamicObject.h"

#include <algorithm>

namespace Game::GlobalComponent {

bool ComplexPseudoDynamicObject::IsDead() const { return HitEntity && HitEntity->IsDead(); }

void ComplexPseudoDynamicObject::Awake()
{
    PseudoDynamicObject::Awake();
    if (!HitEntity)
        HitEntity = GetComponent<PDOHitEntity>();
    // A collider already set on the entity is kept; only an empty one is filled from this object.
    if (HitEntity && !HitEntity->MainCollider)
        HitEntity->MainCollider = GetComponent<engine::Collider>();
}

void ComplexPseudoDynamicObject::OnEnable()
{
    PseudoDynamicObject::OnEnable();
    if (_physModelPrefab && PoolManager::InstanceExists())
        PoolManager::Instance().InitPoolingPrefab(*_physModelPrefab, 1);
    if (HitEntity) {
        HitEntity->DiedEvent.Add({this, &ComplexPseudoDynamicObject::OnDied});
        // The object may be enabled again after it died, so it starts each time with a living
        // entity.
        HitEntity->Resurrect(true);
    }
    // Only a prop with a model prefab can break into parts. OnDied clears this, so it has to be
    // set again at each enabling.
    _isDestroyable = static_cast<bool>(_physModelPrefab);
}

void ComplexPseudoDynamicObject::OnDisable()
{
    PseudoDynamicObject::OnDisable();
    if (HitEntity)
        HitEntity->DiedEvent.Remove({this, &ComplexPseudoDynamicObject::OnDied});
}

void ComplexPseudoDynamicObject::OnCollisionEnter(const engine::Collision& collision)
{
    // Damage is taken from the first contact alone. A relative velocity of 5 straight along its
    // normal gives 5, and a slide across the surface gives 0.
    if (HitEntity && !collision.contacts.empty()) {
        const engine::ContactPoint& contact = collision.contacts.front();
        auto* player = collision.gameObject().GetComponentInChildren<Character::CharacterController::Player>(true);
        // A body moving away along the normal gives a negative closing speed: that is no damage, never healing.
        const float damage = std::max(0.0f, engine::Vector3::Dot(collision.relativeVelocity, contact.normal));
        HitEntity->OnHit(Character::DamageType::Collision, player, damage, contact.point, contact.normal.Normalized(), 0.0f);
    }
    // The base handling runs for each collision, also when there is no entity or no contact to
    // take damage from.
    PseudoDynamicObject::OnCollisionEnter(collision);
}

void ComplexPseudoDynamicObject::OnDied()
{
    if (!_isDestroyable) {
        ReplaceOnDynamic(engine::Vector3::Zero(), engine::Vector3::Zero());
        return;
    }
    // Cleared before the model is fetched, so another death before the next enabling cannot bring
    // out a second model.
    _isDestroyable = false;
    PoolManager& pool = PoolManager::Instance();
    engine::GameObject* model = pool.GetFromPool(*_physModelPrefab, transform().Position(), transform().Rotation());
    // GetFromPool is given only position and rotation, so the scale is copied separately.
    model->transform().SetLocalScale(transform().LocalScale());
    // HitEntity is set here, since this handler is attached only to its event. A last hit of (0,
    // 0, 2) with a coefficient of 3 gives (0, 0, 6).
    const engine::Vector3 force = HitEntity->LastHitVector * DamageCoeff;
    // The whole prop is switched off before the parts are pushed, so it does not stand among them.
    gameObject().SetActive(false);
    if (auto* parts = model->GetComponent<PhysModelPseudoDynamicObject>())
        parts->Destroy(force);
    // The model is returned even if it has no parts component, so it cannot stay in the scene for
    // good.
    pool.ReturnToPoolWithDelay(model, _destroyDelay);
}

void ComplexPseudoDynamicObject::Declare(engine::Declaration<ComplexPseudoDynamicObject>& d)
{
    d.Inherit<PseudoDynamicObject>()
        .Field("_destroyDelay", &ComplexPseudoDynamicObject::_destroyDelay)
        .Field("_physModelPrefab", &ComplexPseudoDynamicObject::_physModelPrefab)
        .Field("HitEntity", &ComplexPseudoDynamicObject::HitEntity)
        .Field("_isDestroyable", &ComplexPseudoDynamicObject::_isDestroyable)
        .Field("DamageCoeff", &ComplexPseudoDynamicObject::DamageCoeff);
}

ENGINE_REGISTER_TYPE(Game::GlobalComponent::ComplexPseudoDynamicObject);

} // namespace Game::GlobalComponent
