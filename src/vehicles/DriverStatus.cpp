#include "src/vehicles/DriverStatus.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"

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
    driver->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // The hero's stand-in: his death in the seat is a death in the vehicle.
    Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    if (driver->IsDead() && interactions && driver.Get() == Character::PlayerInteractionsManager::Player())
        interactions->DieInCar();
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DriverStatus);
