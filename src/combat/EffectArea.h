#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"
#include "src/combat/RadiusGrowth.h"

#include <vector>

namespace engine {
class Collider;
class SphereCollider;
} // namespace engine

namespace Game::Character {
class HitEntity;
}

namespace Game::Combat {

class BaseFX;

// A trigger volume that, while active, keeps the colliders of chosen layers that are inside it. An area with
// no duration (below 0.001 s) is active exactly while its object is enabled; others are activated by whoever
// drops them and expire after their duration.
class EffectArea : public engine::Component {
public:
    static constexpr float PermanentBelow = 0.001f;

    bool DebugLog = false;
    engine::Ref<engine::Collider> TriggerCollider;
    float EffectDuration = 0.0f;
    int AffectedLayers = ~0;
    engine::Ref<BaseFX> VisualEffects;

    bool IsActive() const { return effectIsActive; }
    bool IsPermanent() const { return EffectDuration < PermanentBelow; }
    const std::vector<engine::Collider*>& AffectedColliders() const { return affectedColliders; }

    void Activate();
    // The initiator is who the area's harm is counted for.
    void Activate(Character::HitEntity* initiator);
    virtual void Deactivate();
    void SetIgnorable(std::vector<engine::Ref<engine::Collider>> colliders) { ignoreColliders = std::move(colliders); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The colliders on the affected layers that overlap the sensor's shape.
    std::vector<engine::Collider*> CheckTrigger(const engine::Collider* sensorCollider);

    static void Declare(engine::Declaration<EffectArea>& d);

protected:
    // After the colliders inside have been listed and the effect started.
    virtual void OnActivated() {}

    engine::Ref<Character::HitEntity> areaInitiator;
    float activationTime = 0.0f;

private:
    std::vector<engine::Collider*> affectedColliders; // each leaves the list before it goes (exit on leaving)
    std::vector<engine::Ref<engine::Collider>> ignoreColliders;
    bool effectIsActive = false;
};

// An area whose sphere grows or shrinks between two radii.
class EffectGrowingArea : public EffectArea, public RadiusGrowth {
public:
    bool DebugLog_EGArea = false;

    float CurrentRadius() const { return currRadius; }
    void SetAreaRadius(float radius);

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<EffectGrowingArea>& d);

protected:
    void OnActivated() override;

private:
    float defaultRadius = 1.0f;
    float currRadius = 1.0f;
    engine::Ref<engine::SphereCollider> sphereTriggerCollider;
};

} // namespace Game::Combat
