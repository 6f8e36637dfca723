#pragma once

#include "src/character/DamageType.h"
#include "src/combat/EffectArea.h"

#include <vector>

namespace Game::Combat {

// An area that hurts every damageable thing inside it once per period (burning ground, toxic clouds). An
// entity is listed once however many of its colliders are inside, and leaves with its last one.
class DamageOverTimeArea : public EffectGrowingArea {
public:
    bool DebugLog_DoTArea = false;
    float TicPeriod = 1.0f;
    float DamagePerTic = 100.0f;
    Character::DamageType DamageType = Character::DamageType::Energy;

    void SetIgnorable(std::vector<engine::Ref<Character::HitEntity>> entities) { ignoreHitEntities = std::move(entities); }
    // The entities listed now.
    std::vector<Character::HitEntity*> AffectedHitEntities() const;

    void FixedUpdate() override;
    void Deactivate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Declare(engine::Declaration<DamageOverTimeArea>& d);

protected:
    void OnActivated() override;

private:
    struct Listed {
        engine::Ref<Character::HitEntity> entity;
        int colliders = 0; // how many of its colliders are inside
    };
    void CountIn(engine::Collider& collider);
    void CountOut(engine::Collider& collider);
    void TryTick();

    std::vector<Listed> affectedHitEntities;
    std::vector<engine::Ref<engine::Collider>> countedColliders;
    std::vector<engine::Ref<Character::HitEntity>> ignoreHitEntities;
    std::vector<engine::Ref<Character::HitEntity>> tickTargets; // reused by every tick
    float lastTicTime = -1e30f;
};

} // namespace Game::Combat
