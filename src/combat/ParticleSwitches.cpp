/*
 * Small components tied to an object being enabled: one switches the object off after a delay, one
 * plays and stops a particle system, one fades its emission rate out.
 */
#include "src/combat/ParticleSwitches.h"

#include "engine/core/Time.h"

namespace Game::Combat {

void DelayedDisableObject::Update()
{
    // A Delay of zero switches the object off at its first update.
    delayTimer -= engine::Time::DeltaTime();
    if (delayTimer <= 0.0f)
        gameObject().SetActive(false);
}

void EmitOnEnable::OnEnable()
{
    if (engine::ParticleSystem* system = emitter.Get())
        system->Play();
}

void EmitOnEnable::OnDisable()
{
    if (engine::ParticleSystem* system = emitter.Get())
        system->Stop();
}

void FadeOutParticles::Awake()
{
    emitter = gameObject().GetComponent<engine::ParticleSystem>();
    // The original rate is read once here, because fading overwrites the system's own value.
    if (engine::ParticleSystem* system = emitter.Get())
        startEmission = system->RateOverTime();
}

void FadeOutParticles::OnEnable()
{
    delayTimer = DelayBeforeFade;
    fadeOutProgress = StartedFadeProgress;
    if (engine::ParticleSystem* system = emitter.Get()) {
        // Undoes the lowered rate left by an earlier fade.
        system->SetRateOverTime(startEmission);
        system->Play();
    }
}

void FadeOutParticles::Update()
{
    engine::ParticleSystem* system = emitter.Get();
    // After Stop this keeps the component idle until the next enable.
    if (!system || !system->IsEmitting())
        return;
    if (delayTimer > 0.0f) {
        delayTimer -= engine::Time::DeltaTime();
        return;
    }
    // The remaining seconds double as the rate's factor: starting from 1, a quarter of a second
    // later the rate is 75 percent.
    system->SetRateOverTime(startEmission * fadeOutProgress);
    fadeOutProgress -= engine::Time::DeltaTime();
    if (fadeOutProgress <= 0.0f)
        system->Stop();
}

void FadeOutParticles::Declare(engine::Declaration<FadeOutParticles>& d)
{
    d.Field("DelayBeforeFade", &FadeOutParticles::DelayBeforeFade).Field("StartedFadeProgress", &FadeOutParticles::StartedFadeProgress);
}

ENGINE_REGISTER_TYPE(Game::Combat::DelayedDisableObject);
ENGINE_REGISTER_TYPE(Game::Combat::EmitOnEnable);
ENGINE_REGISTER_TYPE(Game::Combat::FadeOutParticles);

} // namespace Game::Combat
