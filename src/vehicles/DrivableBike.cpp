/*
 * Keeps the bike's BikeTrigger on for the length of a ride and turns collisions into an impact
 * speed for its BikeController. Drive and GetOut run the common vehicle steps first and touch the
 * trigger after them. A bike with no trigger set can still be ridden.
 */
#include "src/vehicles/DrivableBike.h"

#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/vehicles/BikeController.h"
#include "src/vehicles/BikeTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collision.h"

namespace Game::Vehicle {

engine::Animator* DrivableBike::animator() const
{
    engine::Transform* rider = metarig ? metarig->Parent() : nullptr;
    return rider ? rider->gameObject().GetComponent<engine::Animator>() : nullptr;
}

void DrivableBike::Drive(Character::HitEntity* driver)
{
    DrivableVehicle::Drive(driver);
    if (BikeTrigger) {
        BikeTrigger->SetEnabled(true);
        BikeTrigger->Init();
    }
}

void DrivableBike::GetOut()
{
    DrivableVehicle::GetOut();
    if (BikeTrigger)
        BikeTrigger->SetEnabled(false);
}

void DrivableBike::OnCollisionEnter(const engine::Collision& collision)
{
    const Character::PlayerInteractionsManager* interactions = Character::PlayerInteractionsManager::Instance();
    auto* bike = dynamic_cast<BikeController*>(Controller());
    if (!interactions || !interactions->inVehicle || !bike || collision.contacts.empty())
        return;
    // Only the part of the impact along the first contact's normal counts: a relative velocity of
    // (8, 0, 1) against a normal of (0, 0, 1) gives 1, so a scrape weighs far less than a head-on
    // hit.
    bike->DropFromSpeed(engine::Vector3::Dot(collision.relativeVelocity, collision.contacts.front().normal));
}

void DrivableBike::Declare(engine::Declaration<DrivableBike>& d)
{
    d.Inherit<DrivableVehicle>()
        .Field("metarig", &DrivableBike::metarig)
        .Field("DriverStatPoint", &DrivableBike::DriverStatPoint)
        .Field("BikeTrigger", &DrivableBike::BikeTrigger);
}

} // namespace Game::Vehicle

ENGINE_REGISTER_TYPE(Game::Vehicle::DrivableBike);
