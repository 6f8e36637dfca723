#pragma once

#include "engine/core/Routine.h"
#include "src/character/HitEntity.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace Game::Character {
class CharacterWaterSensor;
}

namespace Game::NPC {

class RagdollDamageReciever;
class RagdollWakeUper;

// The health of a knocked-down body while its ragdoll lies there: its sourced bones take hits for it, it is
// registered among the living ragdolls, and once a second it asks whether every bone has come to rest so that
// the body may get up. Lives on the wake-up object beside its RagdollWakeUper.
class RagdollStatus : public Character::HitEntity {
public:
    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr std::string_view HeadName = "head";
    static constexpr std::string_view ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {"hips",        "head",   "chest", "upper_arm.L",
                                                                          "upper_arm.R", "shin.L", "shin.R"};

    engine::Ref<RagdollWakeUper> wakeUper;
    // The template of the sensor put on the chest, by which NPCs notice the body lying there.
    engine::Ref<engine::GameObject> BoneSource;
    engine::Ref<Character::CharacterWaterSensor> WaterSensor;

    // Takes over the ragdoll under `rootObject` with the body's health, defence and faction.
    void Init(float maxHp, float currentHp, const Character::Defence& newDefence, engine::GameObject& rootObject,
              Game::Faction newFaction);
    // Lets the ragdoll go: out of the registry, its bones' receivers removed.
    void DeInit();
    // From a second on, once a second: every bone at rest starts the get-up, else the wake-up tries to free a
    // pinned body. Only while the ragdoll is active.
    void CheckWakeUpAbility();
    // A shove as a velocity change on every bone, stronger on the bone that was hit.
    void ApplyForce(const engine::Rigidbody& appliedBodyPart, const engine::Vector3& force);

    void Drowning(float waterDepth, float drowningDamageCounter) override;
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    float CanNotWakeUpSpeed() const { return canNotWakeUpSpeed; }
    const std::vector<engine::Ref<RagdollDamageReciever>>& DamageRecievers() const { return damageRecievers; }

    void Awake() override;

    static void Declare(engine::Declaration<RagdollStatus>& d);

private:
    engine::Routine CheckWakeUpAbilityLoop();
    void SetUpRecievers(engine::GameObject& rootObject);
    void StopBodies();

    std::vector<engine::Ref<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    engine::Ref<engine::GameObject> mainRootObject;
    // Every body under the root, found once per ragdoll taken over.
    std::vector<engine::Ref<engine::Rigidbody>> rigidbodies;
    engine::RoutineHandle checkRoutine;
};

} // namespace Game::NPC
