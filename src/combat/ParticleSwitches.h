#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Combat {

// Switches its object off `Delay` seconds after each enable.
class DelayedDisableObject final : public engine::Component {
public:
    float Delay = 1.0f;

    void OnEnable() override { delayTimer = Delay; }
    void Update() override;

    static void Declare(engine::Declaration<DelayedDisableObject>& d) { d.Field("Delay", &DelayedDisableObject::Delay); }

private:
    float delayTimer = 0.0f;
};

// Keeps its object's particle system emitting while enabled.
class EmitOnEnable final : public engine::Component {
public:
    void Awake() override { emitter = gameObject().GetComponent<engine::ParticleSystem>(); }
    void OnEnable() override;
    void OnDisable() override;

    static void Declare(engine::Declaration<EmitOnEnable>&) {}

private:
    engine::Ref<engine::ParticleSystem> emitter;
};

// Emits at full rate for DelayBeforeFade seconds after each enable, then fades the rate out over
// StartedFadeProgress seconds and stops.
class FadeOutParticles final : public engine::Component {
public:
    float DelayBeforeFade = 0.0f;
    float StartedFadeProgress = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float FadeOutProgress() const { return fadeOutProgress; }

    static void Declare(engine::Declaration<FadeOutParticles>& d);

private:
    engine::Ref<engine::ParticleSystem> emitter;
    float startEmission = 0.0f;
    float delayTimer = 0.0f;
    float fadeOutProgress = 0.0f;
};

} // namespace Game::Combat
