/*
 * Runs one blast from start to finish within a single call. The Init overloads choose between
 * template values and given ones, Start stores them in the current* fields, and ExplosionProcess
 * gathers the colliders in range and handles them one at a time. For each collider it writes
 * target point, direction, damage and force to shared fields that the Explode* methods read, so
 * those methods make sense only inside that loop. Classify picks the route; body parts and ragdoll
 * bones lead to ExplodeHitEntity, which damages an entity once and may hand it on to
 * ThrowHitEntity.
 */
#include "src/combat/Explosion.h"

#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/HitEntity.h"
#include "src/character/Human.h"
#include "src/character/abilities/IKnockable.h"
#include "src/combat/ExplosionSFX.h"
#include "src/core/PoolManager.h"
#include "src/npc/DamageRecievers.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/RagdollMark.h"
#include "src/npc/RagdollStatus.h"
#include "src/vehicles/DrivableTank.h"
#include "src/vehicles/VehicleStatus.h"

#include <algorithm>

namespace Game::Combat {

namespace {
constexpr std::size_t FirstTargets = 256; // room for the colliders of a blast; grown for a bigger one
// Initial room in the two already-hit lists, not a limit: the vectors still grow past 100.
constexpr std::size_t ReservedEntities = 100;

// Climbs the parent chain from the object itself, so naming one root spares everything beneath it,
// such as the limbs of a character. Null entries in the list are skipped.
bool IsInIgnored(const engine::GameObject& object, Explosion::IgnoredObjects ignored)
{
    for (engine::GameObject* root : ignored)
        if (root)
            for (const engine::Transform* t = &object.transform(); t; t = t->Parent())
                if (&t->gameObject() == root)
                    return true;
    return false;
}
} // namespace

void Explosion::Init(Character::HitEntity* initiator, IgnoredObjects ignored)
{
    Start(initiator, MaxDamage, ExplosionRange, MaxForce, ignored);
}

void Explosion::Init(Character::HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     IgnoredObjects ignored)
{
    Start(initiator, maxDamage, explosionRange, explosionForce, ignored);
}

// Only the force comes from the template here; damage and range are the caller's.
void Explosion::Init(Character::HitEntity* initiator, float maxDamage, float explosionRange, IgnoredObjects ignored)
{
    Start(initiator, maxDamage, explosionRange, MaxForce, ignored);
}

void Explosion::Start(Character::HitEntity* initiator, float maxDamage, float range, float force, IgnoredObjects ignored)
{
    // The values of this start stay in the current* fields: the template's own are left as they are, so the
    // pooled instance's next use starts from them.
    explosionInitiator = initiator;
    currentMaxDamage = maxDamage;
    currentRange = range;
    currentMaxForce = force;
    // The effect is optional: without an ExplosionSFX in the scene the damage is still dealt.
    if (ExplosionSFX* sfx = ExplosionSFX::Instance())
        sfx->Emit(transform().Position(), ExplosionFxPrefab.Get());
    ExplosionProcess(ignored);
    // Cleared after the process, which passes the initiator to OnHit, so that an instance resting
    // in the pool keeps no hold on its last user.
    explosionInitiator = nullptr;
    // Comes last, because once returned the object may be handed out for another blast.
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
}

bool Explosion::TargetIsBlocked(const engine::Vector3& targetPos) const
{
    return engine::Physics::Linecast(transform().Position(), targetPos, ExplosionBlockerLayerMask);
}

// The order of the tests matters when an object carries several of these components, since the
// first match decides and a collider is handled by one route only. A knockable prop that is also a
// HitEntity is therefore knocked loose and not damaged.
ExplodableTypes Explosion::Classify(const engine::Collider& collider)
{
    const engine::GameObject& object = collider.gameObject();
    if (object.GetComponent<Character::Abilities::IKnockable>())
        return ExplodableTypes::PDO;
    if (object.GetComponent<NPC::BodyPartDamageReciever>())
        return ExplodableTypes::BodyPartDMGReceiver;
    if (object.GetComponent<NPC::RagdollDamageReciever>())
        return ExplodableTypes::RagdollReciever;
    if (object.GetComponent<Character::HitEntity>())
        return ExplodableTypes::HitEntity;
    if (object.GetComponent<NPC::RagdollMark>())
        return ExplodableTypes::Ragdoll;
    return ExplodableTypes::None;
}

int Explosion::OverlapAll(const engine::Vector3& centre)
{
    // A blast takes every collider in range: a full list may have left some out, so it is asked again with
    // twice the room, which is kept for the next blast.
    if (overlaps.size() < FirstTargets)
        overlaps.resize(FirstTargets);
    for (;;) {
        const int found = engine::Physics::OverlapSphereNonAlloc(centre, currentRange, overlaps, AffectedLayerMask);
        // A count below the list's size proves that nothing was cut off. With 256 places, 255
        // found is accepted, while 256 leads to another query with 512.
        if (static_cast<std::size_t>(found) < overlaps.size())
            return found;
        overlaps.resize(overlaps.size() * 2);
    }
}

void Explosion::ExplosionProcess(IgnoredObjects ignored)
{
    // Takes effect on an instance's first blast; clearing the lists at the end keeps their
    // capacity.
    explodedEntities.reserve(ReservedEntities);
    explodedRagdollStatus.reserve(ReservedEntities);
    const engine::Vector3 centre = transform().Position();
    const int found = OverlapAll(centre);
    // Only the first `found` entries belong to this blast; later ones may be left over from a
    // bigger one.
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = overlaps[static_cast<std::size_t>(i)];
        if (!collider || IsInIgnored(collider->gameObject(), ignored))
            continue;
        // Distance is measured to the nearest point of the collider's bounds, not to its middle,
        // so a large target is hurt according to its closest side.
        currentTargetPos = collider->ClosestPointOnBounds(centre);
        currentDirection = currentTargetPos - centre;
        currentDistance = currentDirection.Magnitude();
        currentDirection = currentDirection.Normalized();
        // Linear fall-off: with range 10, damage 100 and force 1000, a point 4 away gives a factor
        // of 0.6, hence 60 damage and 600 force. A range of zero gives no damage or force and
        // avoids the division.
        const float factor = currentRange > 0.0f ? 1.0f - currentDistance / currentRange : 0.0f;
        currentForce = currentMaxForce * factor;
        currentDamage = currentMaxDamage * factor;
        switch (Classify(*collider)) {
        case ExplodableTypes::PDO:
            ExplodePDO(*collider);
            break;
        case ExplodableTypes::HitEntity:
            ExplodeHitEntity(*collider->gameObject().GetComponent<Character::HitEntity>());
            break;
        case ExplodableTypes::BodyPartDMGReceiver:
            ExplodeBodyPart(*collider);
            break;
        case ExplodableTypes::RagdollReciever:
            ExplodeRagdollReciever(*collider);
            break;
        case ExplodableTypes::Ragdoll:
            ExplodeRagdoll(*collider);
            break;
        default:
            break;
        }
    }
    // The lists hold plain pointers used only for comparison, so they must not outlive this start:
    // an entity could be gone by the next one, and a remembered one would wrongly be spared.
    explodedEntities.clear();
    explodedRagdollStatus.clear();
}

// Redirects to the entity behind the body part. Several parts of one character reach the same
// entity, and the list in ExplodeHitEntity keeps the damage to one hit.
void Explosion::ExplodeBodyPart(engine::Collider& collider)
{
    if (Character::HitEntity* body = collider.gameObject().GetComponent<NPC::BodyPartDamageReciever>()->RerouteEntity.Get())
        ExplodeHitEntity(*body);
}

void Explosion::ExplodeRagdollReciever(engine::Collider& collider)
{
    NPC::RagdollStatus* status = collider.gameObject().GetComponent<NPC::RagdollDamageReciever>()->RdStatus.Get();
    if (!status || std::find(explodedRagdollStatus.begin(), explodedRagdollStatus.end(), status) != explodedRagdollStatus.end())
        return;
    // Recorded before ExplodeHitEntity makes its own checks, so the first bone met decides for the
    // whole ragdoll, even if that bone is shielded.
    explodedRagdollStatus.push_back(status);
    ExplodeHitEntity(*status);
}

// A marked ragdoll body takes no damage, only a push on the rigidbody its collider belongs to.
void Explosion::ExplodeRagdoll(engine::Collider& collider)
{
    ExplodeRigidbody(collider.AttachedRigidbody(), ForceMultipliers.ragdoll);
}

void Explosion::ExplodeHitEntity(Character::HitEntity& entity)
{
    // The line test comes last, so disabled or already hit entities cost no physics query. A
    // shielded entity is not recorded, which lets another of its colliders with a clear line still
    // count.
    if (!entity.Enabled() || std::find(explodedEntities.begin(), explodedEntities.end(), &entity) != explodedEntities.end() ||
        TargetIsBlocked(currentTargetPos))
        return;
    entity.OnHit(DamageType, explosionInitiator.Get(), currentDamage, currentTargetPos, currentDirection, 0.0f);
    explodedEntities.push_back(&entity);
    if (ChangeHumanOnRagdoll)
        ThrowHitEntity(entity);
}

void Explosion::ThrowHitEntity(Character::HitEntity& entity)
{
    // The added unit vector gives a slight upward push even when the blast is level with the
    // target.
    const engine::Vector3 throwForce = currentDirection * currentForce * ForceMultipliers.human + engine::Vector3::Up();
    // The kinds are tried in turn and the first matching cast wins; an entity of no listed kind
    // keeps its damage but is not thrown.
    if (auto* human = dynamic_cast<Character::Human*>(&entity)) {
        if (!human->IsDead() && !human->RDExpInvul())
            human->ReplaceOnRagdoll(true, throwForce, false);
    } else if (auto* npc = dynamic_cast<NPC::HumanoidStatusNPC*>(&entity)) {
        if (!npc->IsDead() && npc->Ragdollable)
            npc->ReplaceOnRagdoll(true, throwForce);
    } else if (auto* ragdoll = dynamic_cast<NPC::RagdollStatus*>(&entity)) {
        // The status sits on the wake-up under the hips: the hips' body takes the push.
        ExplodeRigidbody(ragdoll->gameObject().GetComponentInParent<engine::Rigidbody>(), ForceMultipliers.ragdoll);
    } else if (auto* vehicle = dynamic_cast<Vehicle::VehicleStatus*>(&entity)) {
        engine::Rigidbody* body = vehicle->gameObject().GetComponentInParent<engine::Rigidbody>();
        if (!body)
            return;
        const bool heavy = vehicle->gameObject().GetComponentInParent<Vehicle::DrivableTank>() != nullptr;
        const float m = heavy ? ForceMultipliers.hevyVehicle : ForceMultipliers.car;
        const engine::Vector3 lift = engine::Vector3::Up() * engine::Random::Range(0.3f, 1.0f);
        // The axis is horizontal and at right angles to the blast, so the vehicle tips over
        // instead of turning flat. For direction (1, 0, 0) the cross product is (0, 0, 1), negated
        // to (0, 0, -1) because y is not below zero. A blast straight up or down gives no spin.
        engine::Vector3 spin = engine::Vector3::Cross(currentDirection, engine::Vector3::Up());
        if (currentDirection.y >= 0.0f)
            spin = -spin;
        // The torque is multiplied by the mass, the linear impulse is not, so heavier vehicles are
        // shoved less but spun with proportionally more torque.
        ExplodeRigidbody(body, (currentDirection + lift) * currentForce * m, spin * currentForce * m * body->Mass());
    }
}

// Needs the IKnockable that Classify found on this same object, which is why the result is used
// without a test.
void Explosion::ExplodePDO(engine::Collider& collider)
{
    if (TargetIsBlocked(currentTargetPos))
        return;
    collider.gameObject().GetComponent<Character::Abilities::IKnockable>()->KnockLoose(
        currentDirection * currentForce * ForceMultipliers.PDO, engine::Vector3::Zero());
}

void Explosion::ExplodeRigidbody(engine::Component* component, float multiplier)
{
    ExplodeRigidbody(component, currentDirection * currentForce * multiplier, engine::Vector3::Zero());
}

void Explosion::ExplodeRigidbody(engine::Component* component, const engine::Vector3& force, const engine::Vector3& torque)
{
    auto* body = dynamic_cast<engine::Rigidbody*>(component);
    // Tested here as well because loose ragdoll bodies arrive without passing ExplodeHitEntity. A
    // body of mass 4 stays put, one of exactly 4.5 is pushed.
    if (!body || TargetIsBlocked(currentTargetPos) || body->Mass() < MinMassToBeExploded)
        return;
    body->AddForce(force, engine::ForceMode::Impulse);
    if (torque != engine::Vector3::Zero())
        body->AddTorque(torque, engine::ForceMode::Impulse);
}

// The current* fields and the lists are left out, since they belong to a running blast and not to
// the template.
void Explosion::Declare(engine::Declaration<Explosion>& d)
{
    d.Inherit<Effect>()
        .Field("AffectedLayerMask", &Explosion::AffectedLayerMask)
        .Field("ExplosionBlockerLayerMask", &Explosion::ExplosionBlockerLayerMask)
        .Field("ExplosionFxPrefab", &Explosion::ExplosionFxPrefab)
        .Field("ExplosionRange", &Explosion::ExplosionRange)
        .Field("MaxDamage", &Explosion::MaxDamage)
        .Field("DamageType", &Explosion::DamageType)
        .Field("MinDamageToReplaceHumanOnRagdoll", &Explosion::MinDamageToReplaceHumanOnRagdoll)
        .Field("ChangeHumanOnRagdoll", &Explosion::ChangeHumanOnRagdoll)
        .Field("MaxForce", &Explosion::MaxForce)
        .Field("ForceMultipliers", &Explosion::ForceMultipliers);
}

ENGINE_REGISTER_TYPE(Game::Combat::Effect);
ENGINE_REGISTER_TYPE(Game::Combat::Explosion);

} // namespace Game::Combat
