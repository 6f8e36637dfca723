/*
 * Switches combo and flight visuals on and off by walking lists of particle systems, trails and
 * scene objects. In the effect classes, StartEffect and StopEffect call the base version and add
 * the lists of their own level, so starting a trailed combo visual also runs the particle and
 * one-shot parts beneath it. The triggerable classes stand apart from that chain: they bind
 * StartVFX and StopVFX to events of the default hero. These bindings name the component itself, so
 * they are made in Start and taken back in OnDestroy.
 */
#include "src/combat/combos/ComboVisuals.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "src/character/AnimationController.h"
#include "src/character/Player.h"
#include "src/character/PlayerManager.h"
#include "src/core/GameManager.h"

namespace Game::Combat {

namespace {

void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems)
{
    // An entry that tests false is skipped, so a list with gaps still plays the rest.
    for (const auto& system : systems)
        if (system)
            system->Play();
}

void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& systems)
{
    for (const auto& system : systems)
        if (system)
            system->Stop();
}

} // namespace

void BaseParticlesVFX::StartEffect()
{
    BaseFX::StartEffect();
    // ActivateFX is virtual, so a subclass that overrides it changes what starts here without
    // overriding StartEffect.
    ActivateFX();
}

void BaseParticlesVFX::StopEffect()
{
    BaseFX::StopEffect();
    DeactivateFX();
}

void BaseParticlesVFX::ActivateFX() { PlayAll(ParticleEffects); }

void BaseParticlesVFX::DeactivateFX() { StopAll(ParticleEffects); }

void BaseParticlesVFX::Declare(engine::Declaration<BaseParticlesVFX>& d)
{
    d.Inherit<BaseFX>()
        .Field("DebugLog_BaseParticlesVFX", &BaseParticlesVFX::DebugLog_BaseParticlesVFX)
        .Field("ParticleEffects", &BaseParticlesVFX::ParticleEffects);
}

void BaseComboVFX::StartEffect()
{
    BaseParticlesVFX::StartEffect();
    // Each start emits one particle per system. This class has no StopEffect of its own, so
    // stopping the visual does not touch this list.
    for (const auto& system : OneshotParticles)
        if (system)
            system->Emit(1);
}

void BaseComboVFX::Declare(engine::Declaration<BaseComboVFX>& d)
{
    d.Inherit<BaseParticlesVFX>()
        .Field("DebugLog_BaseComboVFX", &BaseComboVFX::DebugLog_BaseComboVFX)
        .Field("OneshotParticles", &BaseComboVFX::OneshotParticles);
}

void TrailedComboVFX::ShowTrails(bool show)
{
    // A trail is switched through its game object, so whatever else sits on that object goes on
    // and off with it.
    for (const auto& trail : Trails)
        if (trail)
            trail->gameObject().SetActive(show);
}

void TrailedComboVFX::StartEffect()
{
    BaseComboVFX::StartEffect();
    ShowTrails(true);
}

void TrailedComboVFX::StopEffect()
{
    BaseComboVFX::StopEffect();
    ShowTrails(false);
}

void TrailedComboVFX::Declare(engine::Declaration<TrailedComboVFX>& d)
{
    d.Inherit<BaseComboVFX>()
        .Field("DebugLog_TrailedComboVFX", &TrailedComboVFX::DebugLog_TrailedComboVFX)
        .Field("Trails", &TrailedComboVFX::Trails);
}

void BaseGameObjectsVFX::StartEffect()
{
    // The objects are switched before the base runs, the reverse of the particle visual, so the
    // base's start already finds them active, and its stop finds them inactive.
    ActivateFX();
    BaseFX::StartEffect();
}

void BaseGameObjectsVFX::StopEffect()
{
    DeactivateFX();
    BaseFX::StopEffect();
}

void BaseGameObjectsVFX::ActivateFX()
{
    for (const auto& object : GameObjects)
        if (object)
            object->SetActive(true);
}

void BaseGameObjectsVFX::DeactivateFX()
{
    for (const auto& object : GameObjects)
        if (object)
            object->SetActive(false);
}

void BaseGameObjectsVFX::Declare(engine::Declaration<BaseGameObjectsVFX>& d)
{
    d.Inherit<BaseFX>()
        .Field("DebugLog_BaseGameObjectsVFX", &BaseGameObjectsVFX::DebugLog_BaseGameObjectsVFX)
        .Field("GameObjects", &BaseGameObjectsVFX::GameObjects);
}

void TriggerableVFX::StartVFX()
{
    // The line needs both this component's flag and the game-wide one.
    if (ShowDebug && Managers::GameManager::ShowDebugs)
        engine::Log::Info("We are starting..");
    PlayAll(ParticleSystems);
}

void TriggerableVFX::StopVFX() { StopAll(ParticleSystems); }

void TriggerableVFX::Start()
{
    // Stopping has to come before SetTriggerEvent, which may start the particles at once for a
    // hero already in flight; in the other order that start would be silenced.
    StopVFX();
    SetTriggerEvent();
}

void TriggerableVFX::OnDestroy()
{
    StopVFX();
    UnsetTriggerEvent();
}

void TriggerableVFX::Declare(engine::Declaration<TriggerableVFX>& d)
{
    d.Field("ShowDebug", &TriggerableVFX::ShowDebug).Field("ParticleSystems", &TriggerableVFX::ParticleSystems);
}

void VFXTriggerableOnFly::SetTriggerEvent()
{
    // The pairs are built from the base type, and UnsetTriggerEvent builds the same ones so that
    // Remove can match what was added here.
    TriggerableVFX* self = this;
    auto& players = Character::CharacterController::PlayerManager::Instance();
    auto* motor = players.DefaulAnimationController();
    auto* hero = players.DefaulPlayer();
    // A hero already flying has raised the start event before this subscription, so the particles
    // are started by hand.
    if (hero && hero->IsFlying())
        StartVFX();
    if (motor) {
        motor->StartSuperFlyEvent.Add({self, &TriggerableVFX::StartVFX});
        motor->StopSuperFlyEvent.Add({self, &TriggerableVFX::StopVFX});
    }
    if (hero) {
        // Enabling the hero stops the particles just as disabling does: they stay silent until the
        // next StartSuperFlyEvent.
        hero->PlayerDisableEvent.Add({self, &TriggerableVFX::StopVFX});
        hero->PlayerEnableEvent.Add({self, &TriggerableVFX::StopVFX});
    }
}

void VFXTriggerableOnFly::UnsetTriggerEvent()
{
    // At teardown the manager may already be gone. Instance() returns a reference and leaves
    // nothing to test, so its existence is checked first.
    if (!Character::CharacterController::PlayerManager::InstanceExists())
        return;
    TriggerableVFX* self = this;
    auto& players = Character::CharacterController::PlayerManager::Instance();
    if (auto* motor = players.DefaulAnimationController()) {
        motor->StartSuperFlyEvent.Remove({self, &TriggerableVFX::StartVFX});
        motor->StopSuperFlyEvent.Remove({self, &TriggerableVFX::StopVFX});
    }
    if (auto* hero = players.DefaulPlayer()) {
        hero->PlayerDisableEvent.Remove({self, &TriggerableVFX::StopVFX});
        hero->PlayerEnableEvent.Remove({self, &TriggerableVFX::StopVFX});
    }
}

ENGINE_REGISTER_TYPE(Game::Combat::BaseParticlesVFX);
ENGINE_REGISTER_TYPE(Game::Combat::BaseComboVFX);
ENGINE_REGISTER_TYPE(Game::Combat::TrailedComboVFX);
ENGINE_REGISTER_TYPE(Game::Combat::BaseGameObjectsVFX);
ENGINE_REGISTER_TYPE(Game::Combat::TriggerableVFX);
ENGINE_REGISTER_TYPE(Game::Combat::VFXTriggerableOnFly);

} // namespace Game::Combat
