/*
 * Flies a missile by setting its position in code, along straight legs. The homing forms of Init
 * go through Begin and StartFirstLeg: the missile first heads for a waypoint with its collider
 * off, then arms and makes for a target or a fixed point. FixedUpdate chooses the leg from the
 * flags and Advance moves along it. The simple form is only armed and timed here. Contact, arrival
 * and the end of the life time all lead to onHit, and DeInit clears the flags for the next launch.
 */
#include "src/weapons/projectiles/HomingProjectile.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "src/character/HitEntity.h"
#include "src/combat/Explosion.h"
#include "src/core/PoolManager.h"

#include <algorithm>

namespace Game::Weapons {

void HomingProjectile::Begin(Character::HitEntity* projectileOwner, float explosionMaxDamage, float projectileDamage,
                             Character::DamageType damageType, float damageReduction)
{
    // -1 keeps the template's projectile damage here too: taken as it is, it would heal what the missile hits.
    TakeLaunchValues(explosionMaxDamage, projectileDamage, damageType, damageReduction);
    if (!rigidbody)
        rigidbody = GetComponent<engine::Rigidbody>();
    if (!sphereCollider)
        sphereCollider = GetComponent<engine::SphereCollider>();
    currentOwner = projectileOwner;
    startPosition = transform().Position();
    homingStep = 0.0f;
    launchTime = engine::Time::FixedTime();
    // Must follow the collider lookup, since SetArmed does nothing without a collider. A reused
    // missile thus starts each flight disarmed.
    SetArmed(false);
    SetTrailActive(true);
}

void HomingProjectile::Init(Character::HitEntity* projectileOwner, float, float projectileDamage,
                            Character::DamageType damageType, float damageReduction)
{
    // The plain form keeps the template's blast.
    Begin(projectileOwner, KeepTemplateValue, projectileDamage, damageType, damageReduction);
    currentTargetPos = startPosition + FirstPoint;
    havePosition = true;
    homingToFirstPos = true;
    isSimple = true;
}

void HomingProjectile::StartFirstLeg()
{
    const engine::Transform& t = transform();
    // FirstPoint is an offset along the missile's own axes at launch: (0, 5, 0) lies 5 units along
    // its up direction, wherever that points. Begin must have set startPosition.
    currentTargetPos = startPosition + t.Right() * FirstPoint.x + t.Up() * FirstPoint.y + t.Forward() * FirstPoint.z;
    homingToFirstPos = true;
}

void HomingProjectile::Init(const engine::Vector3& position, Character::HitEntity* projectileOwner, float explosionMaxDamage,
                            float projectileDamage, Character::DamageType damageType, float damageReduction)
{
    Begin(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    endPosition = position;
    havePosition = true;
    StartFirstLeg();
}

void HomingProjectile::Init(Character::HitEntity* target, Character::HitEntity* projectileOwner, float explosionMaxDamage,
                            float projectileDamage, Character::DamageType damageType, float damageReduction)
{
    Begin(projectileOwner, explosionMaxDamage, projectileDamage, damageType, damageReduction);
    currentTarget = target;
    haveTarget = true;
    // Fills endPosition at launch, so there is already a last known point if the target is
    // destroyed during the first leg.
    AimAtTarget();
    StartFirstLeg();
}

bool HomingProjectile::AimAtTarget()
{
    // From the launch on the last point aimed at is kept, for a target destroyed on the way.
    const Character::HitEntity* target = currentTarget.Get();
    if (!target)
        return false;
    endPosition = target->transform().Position() + target->NPCShootVectorOffset();
    return true;
}

bool HomingProjectile::Armed() const { return sphereCollider && sphereCollider->Enabled(); }

void HomingProjectile::SetArmed(bool value)
{
    if (engine::SphereCollider* collider = sphereCollider.Get())
        collider->SetEnabled(value);
}

// Moves one step along the leg from startPosition to aim and tells whether the missile is within
// the reached distance. homingStep is the length covered since the leg began, so whoever starts a
// new leg must reset it together with startPosition.
bool HomingProjectile::Advance(const engine::Vector3& aim, float legLength, float reached)
{
    homingStep += Speed * engine::Time::DeltaTime();
    // At speed 20 and a step of 0.02 seconds homingStep grows by 0.4, which is a share of 0.04 on
    // a leg of 10. The cap at 1 prevents overshooting, and a leg of no length counts as finished
    // instead of dividing by zero.
    const float share = legLength > 0.0f ? std::min(homingStep / legLength, 1.0f) : 1.0f;
    transform().SetPosition(engine::Vector3::Lerp(startPosition, aim, share));
    if (engine::Vector3::Distance(transform().Position(), aim) > reached) {
        transform().LookAt(aim);
        return false;
    }
    return true;
}

void HomingProjectile::FixedUpdate()
{
    // No flag set means that the missile is not in flight, as after DeInit.
    if (!isSimple && !homingToFirstPos && !homingToTarget)
        return;
    // Running out of time ends in the same blast as a hit. The return is needed because onHit has
    // already cleared the flight state.
    if (engine::Time::FixedTime() - launchTime >= MaxLifeTime) {
        onHit();
        return;
    }
    // This form leaves before the legs below, although its Init sets homingToFirstPos too. Its
    // collider comes on once it is ArmDistance away from the launch point.
    if (isSimple) {
        if (!Armed() && engine::Vector3::Distance(transform().Position(), startPosition) >= ArmDistance)
            SetArmed(true);
        return;
    }
    if (homingToFirstPos) {
        // The result doesn't matter here; the call keeps endPosition fresh while the missile is
        // still on its way to the waypoint.
        AimAtTarget();
        if (Advance(currentTargetPos, engine::Vector3::Distance(startPosition, currentTargetPos), WaypointReached)) {
            homingToFirstPos = false;
            homingToTarget = true;
            // The second leg is measured from where the first one ended. With the old homingStep
            // the missile would jump ahead by the length already flown.
            startPosition = transform().Position();
            homingStep = 0.0f;
            SetArmed(true);
        }
        return;
    }
    if (haveTarget) {
        // Aimed anew every step, so the leg follows a moving target.
        if (AimAtTarget()) {
            // Arrival is not acted on: against a live target the flight ends by collision or by
            // MaxLifeTime.
            Advance(endPosition, engine::Vector3::Distance(startPosition, endPosition), 0.0f);
            return;
        }
        // The target is gone: the missile ends at the last point it aimed at.
        haveTarget = false;
        havePosition = true;
        // Starts a new leg from the current position, which the step below flies right away.
        startPosition = transform().Position();
        homingStep = 0.0f;
    }
    if (havePosition && Advance(endPosition, engine::Vector3::Distance(startPosition, endPosition), EndReached))
        onHit();
}

void HomingProjectile::OnCollisionEnter(const engine::Collision& collision)
{
    if (auto* entity = collision.gameObject().GetComponent<Character::HitEntity>())
        HitDirectly(*entity, collision, Character::DamageType::Explosion, currentOwner.Get(), ProjectileDamage, 0.0f);
    // Comes after the direct hit, because DeInit clears the owner passed to it.
    onHit();
}

void HomingProjectile::onHit()
{
    if (Combat::Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange);
    DeInit();
}

void HomingProjectile::DeInit()
{
    EndFlight(rigidbody.Get());
    SetArmed(false);
    ReturnToPool();
    currentOwner = nullptr;
    currentTarget = nullptr;
    // Each form of Init sets only its own flags, so all are cleared here. An isSimple left over
    // from one flight would keep the next homing launch from being steered.
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
}

void HomingProjectile::Declare(engine::Declaration<HomingProjectile>& d)
{
    d.Inherit<Projectile>()
        .Field("FirstPoint", &HomingProjectile::FirstPoint)
        .Field("Speed", &HomingProjectile::Speed)
        .Field("MaxLifeTime", &HomingProjectile::MaxLifeTime);
}

ENGINE_REGISTER_TYPE(Game::Weapons::HomingProjectile);

} // namespace Game::Weapons
