/*
 * Scales a set of particle systems to match an area's radius. The radius comes from a sample
 * collider when there is one, and otherwise from the growth logic inherited from BaseFX. Start
 * collects the systems and the default radius, so it has to run before activation can have an
 * effect on them. StartEffect and StopEffect run the base step first and then play or stop the
 * particles.
 */
#include "src/combat/AreaVFX.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "src/core/GameManager.h"

namespace Game::Combat {

namespace {
// A zero multiplier means the axis does not follow the radius and stays at scale 1, rather than
// being flattened to 0. A multiplier of 2 at radius 3 gives 6.
float Axis(float multiplier, float radius) { return multiplier == 0.0f ? 1.0f : multiplier * radius; }
} // namespace

void AreaVFX::Start()
{
    defaultRadius = SampleCollider ? SampleCollider->Radius() : StartRadius();
    currRadius = defaultRadius;
    // Emptied first, so running Start again does not list a system twice.
    particleSystems.clear();
    for (const auto& object : objects)
        if (object)
            if (auto* system = object->GetComponent<engine::ParticleSystem>())
                particleSystems.push_back(system);
    if (DebugLog_AreaVFX && Managers::GameManager::ShowDebugs)
        engine::Log::Info("AreaVFX " + gameObject().Name() + " started");
    SetAreaRadius(currRadius);
    // FixedUpdate leaves the radius alone while this is false.
    timer.active = true;
}

void AreaVFX::SetAreaRadius(float radius)
{
    const engine::Vector3 scale{Axis(ScaleMultiplier.x, radius), Axis(ScaleMultiplier.y, radius), Axis(ScaleMultiplier.z, radius)};
    for (engine::ParticleSystem* system : particleSystems)
        system->transform().SetLocalScale(scale);
}

void AreaVFX::FixedUpdate()
{
    BaseFX::FixedUpdate();
    if (!timer.active)
        return;
    if (SampleCollider) {
        // The exact comparison is enough here, because currRadius is a copy of the collider's
        // value; it avoids rescaling on steps without a change.
        if (SampleCollider->Radius() != currRadius) {
            currRadius = SampleCollider->Radius();
            SetAreaRadius(currRadius);
        }
        // With a collider present, growth is never applied, so the two sources cannot compete for
        // the radius.
        return;
    }
    if (Grow(currRadius, engine::Time::DeltaTime()))
        SetAreaRadius(currRadius);
}

void AreaVFX::StartEffect()
{
    BaseFX::StartEffect();
    ActivateFX();
}

void AreaVFX::StopEffect()
{
    BaseFX::StopEffect();
    DeactivateFX();
}

void AreaVFX::ActivateFX()
{
    // Undoes the growth of an earlier use before the systems play again.
    currRadius = defaultRadius;
    SetAreaRadius(currRadius);
    // A pooled area shown again plays again: its template's play-on-awake ran only once.
    for (engine::ParticleSystem* system : particleSystems)
        if (!system->IsPlaying())
            system->Play();
}

void AreaVFX::DeactivateFX()
{
    for (engine::ParticleSystem* system : particleSystems)
        system->Stop();
}

void AreaVFX::StopAndClearParticleSystems()
{
    // Unlike DeactivateFX, this explicitly asks for particles already in the air to be removed
    // too.
    for (engine::ParticleSystem* system : particleSystems)
        system->Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void AreaVFX::Declare(engine::Declaration<AreaVFX>& d)
{
    d.Inherit<BaseFX>()
        .Field("DebugLog_AreaVFX", &AreaVFX::DebugLog_AreaVFX)
        .Field("objects", &AreaVFX::objects)
        .Field("ScaleMultiplier", &AreaVFX::ScaleMultiplier)
        .Field("SampleCollider", &AreaVFX::SampleCollider);
    DeclareGrowth(d);
}

ENGINE_REGISTER_TYPE(Game::Combat::AreaVFX);

} // namespace Game::Combat
