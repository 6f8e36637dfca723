#pragma once

#include "src/character/HitEntity.h"

namespace Game::Character::CharacterController {
class Player;
}

namespace Game::NPC {
class DummyDriver;
}

namespace Game::Vehicle {

// The damageable stand-in of whoever drives a vehicle, what enemies aim at while the driver sits: the hero, or
// a traffic or police driver model (`DummyDriver`). It takes the driver's health, defence and faction; hits on
// it reach the hero, or wear down a seated driver's own health, unless armour keeps them out.
class DriverStatus : public Character::HitEntity {
public:
    // `driver` is the hero's object or the dummy's; `vulnerable` false behind armour.
    void Init(engine::GameObject* driver, bool vulnerable);
    engine::GameObject* Driver() const { return driver.Get(); }
    NPC::DummyDriver* Dummy() const { return dummyDriver.Get(); }
    // The driver is the hero.
    bool IsPlayer() const { return isPlayer; }
    // Behind armour: only instant damage reaches the seat, and enemies attack the vehicle instead.
    bool InArmoredVehicle() const { return inArmoredVehicle; }

    // Armour keeps out everything but an instant kill, except from a transformer hero; the hero's attack on a
    // seated driver counts as one on a person; then the hit lands on the hero or on the seat's own health.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    // The hero dies in his vehicle, a seated driver slumps; the stand-in goes back to its pool.
    void OnDie() override;

    static void Declare(engine::Declaration<DriverStatus>& d) { d.Inherit<Character::HitEntity>(); }

private:
    void CopyFrom(const Character::HitEntity& source);

    engine::Ref<engine::GameObject> driver;
    engine::Ref<NPC::DummyDriver> dummyDriver;
    engine::Ref<Character::CharacterController::Player> playerScript;
    bool isPlayer = false;
    bool inArmoredVehicle = false;
};

} // namespace Game::Vehicle
