/*
 * Keeps two bodies on one health value: each step sums what both gained or lost since the last
 * agreed value and writes the result back to both.
 */
#include "src/vehicles/TransformerSharedHealth.h"

#include "src/character/HitEntity.h"

namespace Game::Vehicle {

void TransformerSharedHealth::Link(Character::HitEntity& robotEntity, Character::HitEntity& carEntity)
{
    robot = &robotEntity;
    car = &carEntity;
    carEntity.Health = robotEntity.Health;
    carEntity.Defence = robotEntity.Defence;
    carEntity.Faction = robotEntity.Faction;
    shared = robotEntity.Health.Current;
}

void TransformerSharedHealth::Step()
{
    Character::HitEntity* r = robot.Get();
    Character::HitEntity* c = car.Get();
    if (!r || !c)
        return;
    // With 100 shared, a robot at 90 and a car at 95 both end at 85.
    const float next = shared + (r->Health.Current - shared) + (c->Health.Current - shared);
    if (next == r->Health.Current && next == c->Health.Current)
        return;
    r->Health.Set(next);
    c->Health.Set(next);
    // Read back after Set, so the next differences are measured from what was really stored.
    shared = r->Health.Current;
}

void TransformerSharedHealth::Unlink()
{
    // Must run before the references are cleared, since Step does nothing without both bodies.
    Step();
    robot = nullptr;
    car = nullptr;
}

} // namespace Game::Vehicle
