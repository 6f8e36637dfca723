/*
 * Completes the hero's set of part references, then initialises the parts it has. Initialaize does
 * both in one pass: the four lookups come before the first initialisation, so every reference that
 * can be found is filled in before any part starts up.
 */
#include "src/character/PlayerInitializer.h"

#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/SurfaceSensor.h"
#include "src/weapons/WeaponController.h"

namespace Game::Character::CharacterController {

void PlayerInitializer::Initialaize()
{
    // A reference already set is kept, so a wired part wins over one found on the object.
    if (!PlayerAm)
        PlayerAm = GetComponent<AnimationController>();
    if (!PlayerWc)
        PlayerWc = GetComponent<Weapons::WeaponController>();
    if (!PlayerStatus)
        PlayerStatus = GetComponent<Player>();
    if (!WaterSensor)
        WaterSensor = gameObject().GetComponentInChildren<SurfaceSensor>(true);
    // A part neither set nor found is skipped, and the rest still start.
    if (AnimationController* motor = PlayerAm.Get())
        motor->Initialization();
    if (Weapons::WeaponController* weapons = PlayerWc.Get())
        weapons->Initialization();
    if (Player* hero = PlayerStatus.Get())
        hero->Initialization(true, true);
    if (SurfaceSensor* sensor = WaterSensor.Get())
        sensor->Init();
}

void PlayerInitializer::Declare(engine::Declaration<PlayerInitializer>& d)
{
    d.Field("PlayerAm", &PlayerInitializer::PlayerAm)
        .Field("PlayerWc", &PlayerInitializer::PlayerWc)
        .Field("PlayerStatus", &PlayerInitializer::PlayerStatus)
        .Field("WaterSensor", &PlayerInitializer::WaterSensor);
}

ENGINE_REGISTER_TYPE(Game::Character::CharacterController::PlayerInitializer);

} // namespace Game::Character::CharacterController
