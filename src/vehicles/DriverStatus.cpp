#include "src/vehicles/DriverStatus.h"

#include "src/character/HitEntity.h"

#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void DriverStatus::Init(Character::HitEntity* newDriver, bool isVulnerable)
{
    driver = newDriver;
    vulnerable = isVulnerable;
    Faction = newDriver ? newDriver->Faction : Faction::NoneFaction;
}

void DriverStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                         const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    DamageEvent.Invoke(damage, owner);
    if (!vulnerable || !driver || driver.Get() == this)
        return;
    // The hero's death in the seat goes on from his own death handler.
    driver->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DriverStatus);
