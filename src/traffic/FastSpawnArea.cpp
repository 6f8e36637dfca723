/*
 * Stamps the game time whenever a collider tagged as the player stays in a volume, and answers
 * from that stamp whether he is inside. The stamp is shared by all volumes.
 */
#include "src/traffic/FastSpawnArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"

namespace Game::Traffic {

bool FastSpawnArea::PlayerInArea()
{
    const float last = lastTimeTriggerStay.Get();
    // With a last stay at 10.0, 10.9 still counts and 11.0 does not.
    return last != 0.0f && engine::Time::Now() - last < dt;
}

void FastSpawnArea::OnTriggerStay(engine::Collider& other)
{
    if (DebugLog)
        engine::Log::Info(other.gameObject().Name());
    if (!other.gameObject().CompareTag("Player"))
        return;
    if (DebugLog)
        engine::Log::Info("Игрок в зоне.");
    lastTimeTriggerStay.Get() = engine::Time::Now();
}

void FastSpawnArea::Declare(engine::Declaration<FastSpawnArea>& d) { d.Field("DebugLog", &FastSpawnArea::DebugLog); }

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::FastSpawnArea);
