/*
 * Relays whatever stays in the front box to the driver set by SetDriver, ignoring contacts while
 * there is none; Box accepts only a collider that is a trigger.
 */
#include "src/traffic/TrafficFrontTrigger.h"

#include "src/traffic/TrafficDriver.h"

#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace Game::Traffic {

engine::BoxCollider* TrafficFrontTrigger::Box() const
{
    engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>();
    return box && box->IsTrigger() ? box : nullptr;
}

void TrafficFrontTrigger::OnTriggerStay(engine::Collider& other)
{
    if (driver)
        driver->OnFrontTriggerStay(other);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficFrontTrigger);
