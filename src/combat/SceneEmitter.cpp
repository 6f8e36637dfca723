/*
 * Gathers the particle systems below an object once, then moves that object to each event and
 * restarts them there, or shows a pooled copy instead.
 */
#include "src/combat/SceneEmitter.h"

#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"

namespace Game::Combat {

void SceneEmitter::Awake()
{
    // Emptied first, so that a list already filled does not make a system fire twice.
    emmiters.clear();
    for (engine::ParticleSystem* system : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        emmiters.emplace_back(system);
}

void SceneEmitter::EmitAllAt(const engine::Vector3& pos)
{
    transform().SetPosition(pos);
    for (const engine::Ref<engine::ParticleSystem>& emitter : emmiters)
        if (engine::ParticleSystem* system = emitter.Get())
            EmitOnce(*system);
}

void SceneEmitter::EmitAllAt(const engine::Vector3& pos, const engine::Vector3& direction)
{
    // Turned before firing, so that the burst already starts in the new direction.
    transform().SetForward(direction);
    EmitAllAt(pos);
}

void SceneEmitter::ShowPooledCopy(engine::GameObject& prefab, const engine::Vector3& pos, float seconds)
{
    GlobalComponent::PoolManager& pool = GlobalComponent::PoolManager::Instance();
    pool.ReturnToPoolWithDelay(pool.GetFromPool(prefab, pos), seconds);
}

void SceneEmitter::EmitOnce(engine::ParticleSystem& emitter)
{
    // Stopped first, so that a system still emitting begins its cycle anew.
    emitter.Stop(engine::ParticleSystemStopBehavior::StopEmitting);
    emitter.Play();
}

} // namespace Game::Combat
