#pragma once

#include "engine/math/Vector3.h"
#include "src/core/InstalledProvider.h"

#include <cstddef>

namespace Game::Character {

class HitEntity;

// What a damageable thing asks of combat's registry of the living: to be counted, to have its death paid and
// booked, to spread an alarm. The entity manager answers.
class IEntityRegistry : public InstalledProvider<IEntityRegistry> {
public:
    // Room for `entities` members, made when they are made, so that registering them in play allocates
    // nothing.
    virtual void MakeRoom(std::size_t entities) = 0;
    virtual void Register(HitEntity* enemy) = 0;
    virtual void RegisterPlayer(HitEntity* player) = 0;
    virtual void OnDeath(HitEntity* enemy) = 0;
    virtual void OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position,
                              float range) = 0;

protected:
    ~IEntityRegistry() = default;
};

} // namespace Game::Character
