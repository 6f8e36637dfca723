/*
 * Fills in for a vehicle's driver as a target: Init works out who is driving and copies that
 * person's health, defence and faction, and OnHit decides who takes the damage. The hero takes
 * hits through his own script, so the health copied here is worn down only for other drivers.
 * OnDie notifies whoever was seated and then gives the object back to the pool, which is why Init
 * must set every field again before the next use.
 */
#include "src/vehicles/DriverStatus.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/DummyDriver.h"
#include "src/npc/FactionsManager.h"

#include "engine/core/TypeInfo.h"

namespace Game::Vehicle {

void DriverStatus::Init(engine::GameObject* driverObject, bool vulnerable)
{
    // This comes before CopyFrom, so the driver's values are the ones that remain.
    Initialization(true, false);
    inArmoredVehicle = !vulnerable;
    driver = driverObject;
    dummyDriver = driverObject ? driverObject->GetComponent<NPC::DummyDriver>() : nullptr;
    playerScript = nullptr;
    isPlayer = false;
    if (!driverObject)
        return;
    // An object that is neither a dummy nor the hero leaves isPlayer false and copies nothing.
    if (!dummyDriver) {
        playerScript = driverObject->GetComponent<Character::CharacterController::Player>();
        if (!playerScript)
            return;
        CopyFrom(*playerScript);
        isPlayer = true;
        return;
    }
    const engine::GameObject* npc = dummyDriver->DriverNPC.Get();
    if (const auto* source = npc ? npc->GetComponentInChildren<Character::HitEntity>(true) : nullptr)
        CopyFrom(*source);
}

void DriverStatus::CopyFrom(const Character::HitEntity& source)
{
    // Wounds are carried into the seat: a driver at 40 of 100 starts here with 40, not 100.
    Health.Setup(source.Health.Current, source.Health.Max);
    Defence = source.Defence;
    Faction = source.Faction;
}

void DriverStatus::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                         const engine::Vector3& hitPos, const engine::Vector3& hitVector, float defenceReduction)
{
    if (IsDead())
        return;
    const bool transformerHero = isPlayer && playerScript && playerScript->IsTransformer;
    if (inArmoredVehicle && damageType != Character::DamageType::Instant && !transformerHero)
        return;
    // Being after the armour test, this does not report shots that the armour stopped.
    if (owner && owner->Faction == Faction::Player && FactionsManager::InstanceExists())
        FactionsManager::Instance().PlayerAttackHuman(this);
    SendDamageEvent(damage, owner);
    if (isPlayer) {
        // The hero's death in the seat goes on from his own death handler.
        if (playerScript)
            playerScript->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        // Returning here keeps the hero's damage from also being taken off the copied health.
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie()
{
    if (IsDead())
        return;
    HitEntity::OnDie();
    if (isPlayer) {
        if (Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance())
            interactions->DieInCar();
    } else if (NPC::DummyDriver* dummy = dummyDriver.Get()) {
        dummy->DriverDie();
    }
    // Goes last, because the steps above still use this object's driver references.
    if (GlobalComponent::PoolManager::InstanceExists())
        GlobalComponent::PoolManager::Instance().ReturnToPool(&gameObject());
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DriverStatus);
