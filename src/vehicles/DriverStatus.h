#pragma once

#include "src/character/HitEntity.h"

namespace Game::Vehicle {

// The damageable stand-in of whoever drives a vehicle, what enemies aim at while the driver sits: its faction
// is the driver's (Player while the hero drives), hits on it reach the driver when the vehicle lets them
// through, and the hero's stand-in dying ends in his death in the vehicle.
class DriverStatus : public Character::HitEntity {
public:
    void Init(Character::HitEntity* driver, bool vulnerable);
    Character::HitEntity* Driver() const { return driver.Get(); }
    bool Vulnerable() const { return vulnerable; }
    // The driver is the hero.
    bool IsPlayer() const;
    // Behind armour: only instant damage reaches the seat, and enemies attack the vehicle instead.
    bool InArmoredVehicle() const { return !vulnerable; }

    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;

    static void Declare(engine::Declaration<DriverStatus>& d) { d.Inherit<Character::HitEntity>(); }

private:
    engine::Ref<Character::HitEntity> driver;
    bool vulnerable = true;
};

} // namespace Game::Vehicle
