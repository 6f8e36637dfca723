/*
 * Draws a jagged beam from a weapon's muzzle after each attack and blanks it when its lifetime is
 * over. Awake subscribes to the weapon's attack event; the handler draws the beam and notes the
 * time, which Update compares with LifeTime. The line renderer comes from the pool on the first
 * shot, is reused for later ones and goes back in OnDisable. The two-eyed variant runs a second
 * line through the same steps and shares the one timestamp.
 */
#include "src/weapons/LaserTracer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "src/core/PoolManager.h"

#include <cmath>

namespace Game::Weapons {

namespace {
// A beam of a shot whose last hit position was never set.
constexpr float UnsetHitLength = 100.0f;
} // namespace

void FireEyes::Declare(engine::Declaration<FireEyes>& d)
{
    d.Inherit<RangedWeapon>().Field("SecondMuzzle", &FireEyes::SecondMuzzle);
}

void LaserTracer::Awake()
{
    currentRangedWeapon = GetComponent<RangedWeapon>();
    if (RangedWeapon* weapon = currentRangedWeapon.Get())
        weapon->AfterAttackEvent.Add({this, &LaserTracer::OnAfterAttack});
}

void LaserTracer::OnAfterAttack(Weapon*)
{
    ShootLaser();
    lastLaserTime = engine::Time::Now();
}

void LaserTracer::ShootLaser()
{
    // The attack event can still arrive while the tracer is off; a line taken then would miss the
    // release in OnDisable.
    if (!Enabled() || !gameObject().ActiveInHierarchy())
        return;
    if (const RangedWeapon* weapon = currentRangedWeapon.Get(); weapon && weapon->Muzzle)
        LineFromMuzzle(*weapon->Muzzle.Get(), currentLaser);
}

void LaserTracer::LineFromMuzzle(const engine::Transform& muzzle, engine::Ref<engine::LineRenderer>& line) const
{
    // Dereferenced unchecked, so callers must first make sure that the weapon exists.
    const RangedWeapon& weapon = *currentRangedWeapon.Get();
    const engine::Vector3 direction = weapon.LastHitDirectionVector.Normalized();
    // A line already held is used again; the pool is asked only when there is none.
    if (!line && LaserPrefab && GlobalComponent::PoolManager::InstanceExists())
        line = GlobalComponent::PoolManager::Instance().GetFromPool(*LaserPrefab.Get());
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;

    const engine::Vector3 start = muzzle.Position();
    const engine::Vector3& hit = weapon.LastHitPosition;
    // A hit position of exactly zero on all three axes is taken as unset.
    const float length = hit.x == 0.0f && hit.y == 0.0f && hit.z == 0.0f
                             ? UnsetHitLength
                             : engine::Vector3::Distance(start, weapon.LastHitPosition);
    // Without a usable segment length the beam is straight.
    const float segments = SegmentLength > 0.0f ? length / SegmentLength : 0.0f;
    // Counts the points strictly between the two ends. A length of 10 with segments of 3 gives
    // 3.33, rounded up to 4, so 3 inner points at 3, 6 and 9; a length of 9 gives 2, at 3 and 6,
    // with no double point at the end.
    const int inner = segments > 1.0f ? static_cast<int>(std::ceil(segments)) - 1 : 0;
    renderer->SetPositionCount(inner + 2);
    renderer->SetPosition(0, start);
    const engine::Vector3 right = muzzle.Right();
    const engine::Vector3 up = muzzle.Up();
    for (int i = 1; i <= inner; ++i) {
        // Inner points are shifted only sideways and up or down relative to the muzzle, by at most
        // LaserScatter on each axis. The two ends are not scattered.
        const float r1 = engine::Random::Range(-LaserScatter, LaserScatter);
        const float r2 = engine::Random::Range(-LaserScatter, LaserScatter);
        renderer->SetPosition(i, start + direction * (static_cast<float>(i) * SegmentLength) + right * r1 + up * r2);
    }
    renderer->SetPosition(inner + 1, start + direction * length);
}

void LaserTracer::Fade(engine::LineRenderer* line) const
{
    // Removing the points hides the beam while the renderer stays held for the next shot.
    if (line && line->PositionCount() > 0 && engine::Time::Now() - lastLaserTime > LifeTime)
        line->SetPositionCount(0);
}

void LaserTracer::Release(engine::Ref<engine::LineRenderer>& line)
{
    engine::LineRenderer* renderer = line.Get();
    if (!renderer)
        return;
    // Emptied before it goes back, so the next user of the pooled line does not start with this
    // beam.
    renderer->SetPositionCount(0);
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(renderer);
    line = nullptr;
}

void LaserTracer::Update() { Fade(currentLaser.Get()); }

void LaserTracer::OnDisable() { Release(currentLaser); }

void LaserTracer::Declare(engine::Declaration<LaserTracer>& d)
{
    d.Field("LaserPrefab", &LaserTracer::LaserPrefab)
        .Field("SegmentLength", &LaserTracer::SegmentLength)
        .Field("LaserScatter", &LaserTracer::LaserScatter)
        .Field("LifeTime", &LaserTracer::LifeTime);
}

void FireEyesTracer::ShootLaser()
{
    // The second muzzle exists only on FireEyes; with another weapon neither beam is drawn.
    const auto* eyes = dynamic_cast<const FireEyes*>(currentRangedWeapon.Get());
    if (!eyes)
        return;
    LaserTracer::ShootLaser();
    // The base call does not report whether it drew, so its enabled and active checks are repeated
    // for the second beam.
    if (Enabled() && gameObject().ActiveInHierarchy() && eyes->SecondMuzzle)
        LineFromMuzzle(*eyes->SecondMuzzle.Get(), secondLaser);
}

// Each line is faded and released on its own, so a first beam drawn without a second eye does not stay.
void FireEyesTracer::Update()
{
    LaserTracer::Update();
    Fade(secondLaser.Get());
}

void FireEyesTracer::OnDisable()
{
    LaserTracer::OnDisable();
    Release(secondLaser);
}

void FireEyesTracer::Declare(engine::Declaration<FireEyesTracer>& d) { d.Inherit<LaserTracer>(); }

ENGINE_REGISTER_TYPE(Game::Weapons::FireEyes);
ENGINE_REGISTER_TYPE(Game::Weapons::LaserTracer);
ENGINE_REGISTER_TYPE(Game::Weapons::FireEyesTracer);

} // namespace Game::Weapons
