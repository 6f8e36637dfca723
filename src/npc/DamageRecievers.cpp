/*
 * Forwards hits on colliders to the entity that owns them, and turns a ragdoll bone's impacts and
 * rope pulls into damage and force. A body part scales a hit and hands it to its RerouteEntity. A
 * ragdoll bone needs Setup before it reacts to hits or collisions: both paths end in the
 * RagdollStatus stored there, and DeInit cuts them off by clearing it. Dragging works from the
 * bone's place in the transform hierarchy instead, so it does not read that status.
 */
#include "src/npc/DamageRecievers.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/abilities/RopeDragAbility.h"
#include "src/core/PoolManager.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"

#include <algorithm>
#include <cmath>

namespace Game::NPC {

namespace {
// The hero's own body: his ragdoll's bones ignore knocks against it.
constexpr int PlayerLayer = 13;
// How far up from a bone the rope looks for the hips.
constexpr int HipsSearchDepth = 20;
} // namespace

void BodyPartDamageReciever::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                                   const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    Character::HitEntity* body = RerouteEntity.Get();
    if (!body)
        return;
    // With DamageCounter 2, a hit of 10 arrives as 20, while a MeleeHit of 10 stays 10.
    const float routed = damageType == Character::DamageType::MeleeHit ? damage : damage * DamageCounter;
    body->OnHit(damageType, owner, routed, hitPos, hitVector, defenceReduction);
}

void BodyPartDamageReciever::Declare(engine::Declaration<BodyPartDamageReciever>& d)
{
    d.Inherit<Character::HitEntity>()
        .Field("RerouteEntity", &BodyPartDamageReciever::RerouteEntity)
        .Field("DamageCounter", &BodyPartDamageReciever::DamageCounter);
}

void RagdollDamageReciever::Awake()
{
    HitEntity::Awake();
    // The layer numbers are static and shared by all bones, so a negative value means no lookup
    // has been stored yet and later bones skip it.
    if (terrainLayerNumber < 0) {
        terrainLayerNumber = engine::Layers::NameToLayer("Terrain");
        staticObjectLayerNumber = engine::Layers::NameToLayer("SimpleStaticObject");
        complexStaticObjectLayerNumber = engine::Layers::NameToLayer("ComplexStaticObject");
    }
    rigidBody = GetComponent<engine::Rigidbody>();
}

void RagdollDamageReciever::Setup(RagdollStatus& status, Game::Faction faction, engine::Transform& root, float damageMultiplier)
{
    // Covers a Setup that runs before Awake has fetched the body.
    if (!rigidBody)
        rigidBody = GetComponent<engine::Rigidbody>();
    RdStatus = &status;
    Faction = faction;
    NpcShootVectorOffset = engine::Vector3::Zero();
    rootParent = &root;
    DamageMultiplier = damageMultiplier;
    // Comes last, once the faction and the multiplier are in place.
    Initialization(false, false);
}

// With RdStatus cleared, later hits and collisions return at once; with rootParent cleared,
// IsOwnPart answers false. The sensor reference is dropped even when there is no pool to take it.
void RagdollDamageReciever::DeInit()
{
    if (engine::GameObject* sensor = RecieverSensor.Get(); sensor && GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(sensor);
    RecieverSensor = nullptr;
    RdStatus = nullptr;
    rootParent = nullptr;
}

float RagdollDamageReciever::Magnitude() const
{
    const engine::Rigidbody* body = rigidBody.Get();
    return body ? body->Velocity().Magnitude() : 0.0f;
}

void RagdollDamageReciever::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                                  const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    RagdollStatus* status = RdStatus.Get();
    if (!status)
        return;
    status->OnHit(damageType, owner, damage * DamageMultiplier, hitPos, hitVector, defenceReduction);
    // The shove uses the damage before DamageMultiplier, capped at 15 and divided by 20: damage 10
    // gives a force of length 0.5, and anything from 15 up gives 0.75. Normalizing hitVector
    // leaves only its direction to count.
    if (engine::Rigidbody* body = rigidBody.Get())
        status->ApplyForce(*body, hitVector.Normalized() * std::min(damage, MaxVelocityCounter) / AppliedForceReducer);
    SpecifficEffect(hitPos);
}

// Climbs from the other transform through its parents until it meets the ragdoll's root. The root
// counts as its own part; without a root nothing does.
bool RagdollDamageReciever::IsOwnPart(const engine::Transform& other) const
{
    const engine::Transform* root = rootParent.Get();
    for (const engine::Transform* t = &other; t && root; t = t->Parent())
        if (t == root)
            return true;
    return false;
}

void RagdollDamageReciever::OnCollisionEnter(const engine::Collision& collision)
{
    RagdollStatus* status = RdStatus.Get();
    // Bones of one ragdoll knock against each other all the time, so those contacts are dropped
    // before any damage is worked out.
    if (!status || !collision.collider || collision.contacts.empty() || IsOwnPart(collision.collider->transform()))
        return;
    const int layer = collision.collider->gameObject().Layer();
    const bool ground = layer == terrainLayerNumber || layer == staticObjectLayerNumber || layer == complexStaticObjectLayerNumber;
    const RagdollWakeUper* wakeUper = status->wakeUper.Get();
    // Ground contact is ignored while the wake-up component is in a state other than Ragdolled. A
    // ragdoll without that component does take ground impacts.
    if (ground && wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled)
        return;
    const engine::ContactPoint& contact = collision.contacts[0];
    // Only the speed along the contact normal counts, so sliding does little. With normal (0, 1,
    // 0), a relative velocity of (8, -3, 0) gives 3 and is ignored, while (0, -9, 0) gives 9 and
    // deals 9 damage. Exactly 6 still hurts.
    const float f = engine::Vector3::Dot(collision.relativeVelocity, contact.normal);
    if (std::abs(f) < OnCollisionKnockingTreshold || (status->Faction == Faction::Player && layer == PlayerLayer))
        return;
    // A knock hurts by its strength whichever way the contact normal points: no impact heals.
    status->OnHit(Character::DamageType::Collision, nullptr, std::abs(f), contact.point, contact.normal.Normalized(), 0.0f);
}

void RagdollDamageReciever::Drag(const engine::RaycastHit& raycastHit, engine::Rigidbody* source)
{
    engine::Transform* hips = &transform();
    // Checks this bone and at most 20 ancestors. The name is tested again below because the loop
    // also ends when the depth or the parents run out.
    for (int step = 0; hips && hips->gameObject().Name() != "hips" && step < HipsSearchDepth; ++step)
        hips = hips->Parent();
    if (!hips || hips->gameObject().Name() != "hips" || !source)
        return;
    const engine::Vector3 offset = hips->Position() - transform().Position();
    auto* body = hips->gameObject().GetComponent<engine::Rigidbody>();
    if (!body)
        return;
    // A ragdoll in another state has its wake-up status switched off before the pull is applied to
    // its hips.
    if (auto* wakeUper = hips->gameObject().GetComponentInChildren<RagdollWakeUper>(); wakeUper && wakeUper->CurrentState != RagdollState::Ragdolled)
        wakeUper->SetRagdollWakeUpStatus(false);
    Character::Abilities::RopeDragAbility::Push(*body, 6, 6, offset, raycastHit, *source);
}

void RagdollDamageReciever::Declare(engine::Declaration<RagdollDamageReciever>& d)
{
    d.Inherit<Character::HitEntity>()
        .Field("RdStatus", &RagdollDamageReciever::RdStatus)
        .Field("RecieverSensor", &RagdollDamageReciever::RecieverSensor)
        .Field("DamageMultiplier", &RagdollDamageReciever::DamageMultiplier);
}

// Follows one link only and can return null when that link is empty, so callers must check the
// result. A null entity fails both casts and comes back as null.
Character::HitEntity* ReceivingEntity(Character::HitEntity* entity)
{
    if (const auto* part = dynamic_cast<const BodyPartDamageReciever*>(entity))
        return part->RerouteEntity.Get();
    if (const auto* bone = dynamic_cast<const RagdollDamageReciever*>(entity))
        return bone->RdStatus.Get();
    return entity;
}

ENGINE_REGISTER_TYPE(Game::NPC::BodyPartDamageReciever);
ENGINE_REGISTER_TYPE(Game::NPC::RagdollDamageReciever);

} // namespace Game::NPC
