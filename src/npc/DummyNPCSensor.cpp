/*
 * Contact with a solid foreign collider refills a countdown that Update drains by frame time, so
 * the way opens again without any exit event.
 */
#include "src/npc/DummyNPCSensor.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace Game::NPC {

void DummyNPCSensor::OnTriggerStay(engine::Collider& other)
{
    if (other.IsTrigger())
        return;
    if (const engine::Transform* body = ignored.Get(); body && other.transform().IsChildOf(*body))
        return;
    counter = BlockedTime;
}

void DummyNPCSensor::Update()
{
    // The last step may end below zero, which CanMove still reads as free.
    if (counter > 0.0f)
        counter -= engine::Time::DeltaTime();
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::DummyNPCSensor);
