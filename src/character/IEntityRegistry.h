#pragma once

#include "engine/math/Vector3.h"
#include "src/core/InstalledProvider.h"

namespace Game::Character {

class HitEntity;

// What a damageable thing asks of combat's registry of the living: to be counted, to have its death paid and
// booked, to spread an alarm. The entity manager answers.
class IEntityRegistry : public InstalledProvider<IEntityRegistry> {
public:
    virtual void Register(HitEntity* enemy) = 0;
    virtual void RegisterPlayer(HitEntity* player) = 0;
    virtual void OnDeath(HitEntity* enemy) = 0;
    virtual void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                              float range) = 0;

protected:
    ~IEntityRegistry() = default;
};

} // namespace Game::Character
