#pragma once

#include "src/combat/BaseFX.h"

#include <vector>

namespace engine {
class ParticleSystem;
class TrailRenderer;
} // namespace engine

namespace Game::Combat {

// A visual of particle systems played while the effect runs.
class BaseParticlesVFX : public BaseFX {
public:
    bool DebugLog_BaseParticlesVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleEffects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    static void Declare(engine::Declaration<BaseParticlesVFX>& d);
};

// The particle visual with one-shot bursts at every start.
class BaseComboVFX : public BaseParticlesVFX {
public:
    bool DebugLog_BaseComboVFX = false;
    std::vector<engine::Ref<engine::ParticleSystem>> OneshotParticles;

    void StartEffect() override;

    static void Declare(engine::Declaration<BaseComboVFX>& d);
};

// The combo visual with trails shown while it runs.
class TrailedComboVFX : public BaseComboVFX {
public:
    bool DebugLog_TrailedComboVFX = false;
    std::vector<engine::Ref<engine::TrailRenderer>> Trails;

    void StartEffect() override;
    void StopEffect() override;

    static void Declare(engine::Declaration<TrailedComboVFX>& d);

private:
    void ShowTrails(bool show);
};

// A visual of scene objects shown while it runs.
class BaseGameObjectsVFX : public BaseFX {
public:
    bool DebugLog_BaseGameObjectsVFX = false;
    std::vector<engine::Ref<engine::GameObject>> GameObjects;

    void StartEffect() override;
    void StopEffect() override;
    void ActivateFX() override;
    void DeactivateFX() override;

    static void Declare(engine::Declaration<BaseGameObjectsVFX>& d);
};

// Particle systems switched by an outside event rather than a timer; silent from the start.
class TriggerableVFX : public engine::Component {
public:
    bool ShowDebug = false;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;

    void StartVFX();
    void StopVFX();

    void Start() override;
    void OnDestroy() override;

    static void Declare(engine::Declaration<TriggerableVFX>& d);

protected:
    virtual void SetTriggerEvent() {}
    virtual void UnsetTriggerEvent() {}
};

// Particles that play while the default hero is in super flight.
class VFXTriggerableOnFly : public TriggerableVFX {
public:
    static void Declare(engine::Declaration<VFXTriggerableOnFly>& d) { d.template Inherit<TriggerableVFX>(); }

protected:
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;
};

} // namespace Game::Combat
