/*
 * Runs a small cycle on the fixed step: walk, fall, wait, restart. Whether the walker currently
 * has a ragdoll decides the phase, so no separate state is kept beyond the start position and the
 * time of the fall. Start must run first, as it records the position that Restart returns to.
 */
#include "src/tools/RagdollDemoDriver.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/character/Human.h"
#include "src/character/SurfaceSensor.h"

namespace Game::Tools {

void RagdollDemoDriver::Start()
{
    if (Character::Human* walker = Walker.Get()) {
        startPosition = walker->transform().Position();
        walker->Initialization(true, false);
    }
}

void RagdollDemoDriver::FixedUpdate()
{
    Character::Human* walker = Walker.Get();
    Character::SurfaceSensor* sensor = Sensor.Get();
    if (!walker || !sensor)
        return;
    // While the ragdoll exists nothing else runs, so the walker is neither moved nor pushed again.
    if (walker->CurrentRagdoll()) {
        if (engine::Time::Now() - fellAt >= RestartAfter)
            Restart();
        return;
    }
    engine::Transform& t = walker->transform();
    if (sensor->AboveWater() && !sensor->AboveGround()) {
        // The default push (0, 40, 120) becomes 40 along the walker's up axis and 120 along its
        // forward axis.
        const engine::Vector3 push = t.Right() * Push.x + t.Up() * Push.y + t.Forward() * Push.z;
        walker->ReplaceOnRagdoll(true, push, false);
        fellAt = engine::Time::Now();
        return;
    }
    t.SetPosition(t.Position() + t.Forward() * (WalkSpeed * engine::Time::DeltaTime()));
    walker->Footsteps(WalkSpeed > 0.0f ? 0.5f : 0.0f, 0.0f);
}

void RagdollDemoDriver::Restart()
{
    // Relies on FixedUpdate having checked the walker. Clearing the ragdoll ends the waiting
    // phase.
    Character::Human* walker = Walker.Get();
    walker->ClearCurrentRagdoll();
    walker->transform().SetPosition(startPosition);
    walker->gameObject().SetActive(true);
}

void RagdollDemoDriver::Declare(engine::Declaration<RagdollDemoDriver>& d)
{
    d.Field("Walker", &RagdollDemoDriver::Walker)
        .Field("Sensor", &RagdollDemoDriver::Sensor)
        .Field("WalkSpeed", &RagdollDemoDriver::WalkSpeed)
        .Field("Push", &RagdollDemoDriver::Push)
        .Field("RestartAfter", &RagdollDemoDriver::RestartAfter);
}

ENGINE_REGISTER_TYPE(Game::Tools::RagdollDemoDriver);

} // namespace Game::Tools
