/*
 * Keeps a count of colliders per damageable entity inside the area and hits each listed entity
 * once per TicPeriod. Trigger enters and exits go to the base area first, then to CountIn and
 * CountOut, which keep the entity list and the collider list in step. Activation ticks at once if
 * the period has passed, and later ticks come from the physics step. Deactivation empties both
 * lists.
 */
#include "src/combat/DamageOverTimeArea.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "src/character/HitEntity.h"

#include <algorithm>

namespace Game::Combat {

std::vector<Character::HitEntity*> DamageOverTimeArea::AffectedHitEntities() const
{
    std::vector<Character::HitEntity*> entities;
    for (const Listed& listed : affectedHitEntities)
        if (Character::HitEntity* entity = listed.entity.Get())
            entities.push_back(entity);
    return entities;
}

void DamageOverTimeArea::OnTriggerEnter(engine::Collider& other)
{
    EffectGrowingArea::OnTriggerEnter(other);
    if (IsActive())
        CountIn(other);
}

void DamageOverTimeArea::OnTriggerExit(engine::Collider& other)
{
    EffectGrowingArea::OnTriggerExit(other);
    CountOut(other);
}

// Two colliders of one entity raise its count to 1 and then 2; their exits lower it to 1 and then
// 0, which removes it. A repeated enter of the same collider must not count, or its single exit
// would leave the entity listed.
void DamageOverTimeArea::CountIn(engine::Collider& collider)
{
    Character::HitEntity* entity = collider.GetComponent<Character::HitEntity>();
    if (!entity || std::ranges::any_of(ignoreHitEntities, [entity](const auto& ignored) { return ignored.Get() == entity; }) ||
        std::ranges::any_of(countedColliders, [&collider](const auto& counted) { return counted.Get() == &collider; }))
        return;
    countedColliders.emplace_back(&collider);
    auto listed = std::ranges::find_if(affectedHitEntities, [entity](const Listed& l) { return l.entity.Get() == entity; });
    if (listed == affectedHitEntities.end())
        affectedHitEntities.push_back({entity, 1});
    else
        ++listed->colliders;
}

void DamageOverTimeArea::CountOut(engine::Collider& collider)
{
    const auto counted = std::ranges::find_if(countedColliders, [&collider](const auto& c) { return c.Get() == &collider; });
    // An exit without a counted enter, such as that of an ignored entity, must not lower a count.
    if (counted == countedColliders.end())
        return;
    countedColliders.erase(counted);
    Character::HitEntity* entity = collider.GetComponent<Character::HitEntity>();
    auto listed = std::ranges::find_if(affectedHitEntities, [entity](const Listed& l) { return l.entity.Get() == entity; });
    if (listed != affectedHitEntities.end() && --listed->colliders <= 0)
        affectedHitEntities.erase(listed);
}

void DamageOverTimeArea::OnActivated()
{
    EffectGrowingArea::OnActivated();
    // lastTicTime starts far in the past, so a first activation hurts at once. Deactivation does
    // not reset it, so switching the area off and on within one period gives no extra tick.
    TryTick();
}

void DamageOverTimeArea::FixedUpdate()
{
    // The base step may expire the area and clear the lists, so the active check has to come after
    // it.
    EffectGrowingArea::FixedUpdate();
    if (IsActive())
        TryTick();
}

void DamageOverTimeArea::TryTick()
{
    const float now = engine::Time::Now();
    if (now - lastTicTime < TicPeriod)
        return;
    // Counted from the actual tick, not from the planned time: with a period of 1 s, a tick at
    // 10.02 puts the next at 11.02 or later.
    lastTicTime = now;
    // A hit may change the list (a body going to its pool leaves the trigger), so the tick walks a copy.
    tickTargets.clear();
    for (const Listed& listed : affectedHitEntities)
        tickTargets.push_back(listed.entity);
    // An earlier hit in this loop may have destroyed or disabled a later target, so each is looked
    // up again just before its own hit.
    for (const auto& target : tickTargets)
        if (Character::HitEntity* entity = target.Get(); entity && entity->IsActiveAndEnabled())
            entity->OnHit(DamageType, areaInitiator.Get(), DamagePerTic, engine::Vector3::Zero(), engine::Vector3::Zero(), 0.0f);
    const auto gone = [](const Character::HitEntity* entity) { return !entity || entity->IsDead(); };
    // Both lists drop the dead together. A collider left behind would make CountIn ignore that
    // same collider if its entity came back alive.
    std::erase_if(affectedHitEntities, [&gone](const Listed& listed) { return gone(listed.entity.Get()); });
    std::erase_if(countedColliders, [&gone](const engine::Ref<engine::Collider>& collider) {
        return !collider || gone(collider->GetComponent<Character::HitEntity>());
    });
}

void DamageOverTimeArea::Deactivate()
{
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
    countedColliders.clear();
}

void DamageOverTimeArea::Declare(engine::Declaration<DamageOverTimeArea>& d)
{
    d.Inherit<EffectGrowingArea>()
        .Field("DebugLog_DoTArea", &DamageOverTimeArea::DebugLog_DoTArea)
        .Field("TicPeriod", &DamageOverTimeArea::TicPeriod)
        .Field("DamagePerTic", &DamageOverTimeArea::DamagePerTic)
        .Field("DamageType", &DamageOverTimeArea::DamageType);
}

ENGINE_REGISTER_TYPE(Game::Combat::DamageOverTimeArea);

} // namespace Game::Combat
