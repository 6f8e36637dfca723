#pragma once

#include "src/character/HitEntity.h"
#include "src/core/SlowUpdateProc.h"
#include "src/npc/BaseNPC.h"
#include "src/quests/IQuestNpc.h"

namespace engine {
struct Collision;
}

namespace Game::NPC {

// The damageable status of an NPC, on the NPC's own object: hits alarm the NPCs around, hard impacts and throws
// hurt and knock it over (what a knock does is the kind's), and at death it leaves pickups and goes back to the
// pool with its NPC.
class BaseStatusNPC : public Character::HitEntity, public GlobalComponent::Qwest::IQuestNpc {
public:
    // How far a hit on the NPC is heard by the NPCs around it.
    static constexpr float AlarmShoutRange = 20.0f;
    static constexpr float OnBackCollisionRelativeForceCouter = 2.0f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.0f;
    static constexpr float OnCollisionKnockingTreshold = 10.0f;
    static constexpr float MinVelocityToFall = 8.0f;
    static constexpr float CheckSpeedTime = 2.0f;
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;

    static inline int bigDynamicLayerNumber = -1;

    engine::Ref<NPC::BaseNPC> BaseNPC;

    // Its NPC taken from the pool: full health, alive and among the living.
    virtual void Init();
    // Its NPC given back to the pool.
    virtual void DeInit() {}
    // Someone raised an alarm near the NPC: its NPC reacts to the disturber.
    virtual void OnStatusAlarm(Character::HitEntity* disturber);
    // Whoever hit the NPC alarms the NPCs around it first (its friends, the cowards and the police), then the
    // hit lands.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    // The death, the pickups, and the NPC back to its pool.
    void OnDie() override;
    Game::Faction QuestFaction() const override { return Faction; }
    // A knock hard enough to hurt (`collision`), or a throw (none).
    virtual void OnCollisionSpecific(const engine::Collision* collision);
    // What the NPC leaves at death: by chance a health pack and body armour, money, or a transformer's energy.
    virtual void DropPickup();
    // A step the NPC's own brain walked or ran it: the throw check counts only what moved it besides.
    void MovedItself(const engine::Vector3& step);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Declare(engine::Declaration<BaseStatusNPC>& d);

protected:
    bool isTransformer = false;

private:
    // Once a second: carried faster than a body walks means it was thrown; a sprint of its own is not a throw.
    void CheckSpeed();

    SlowUpdateProc slowUpdateProc{[this] { CheckSpeed(); }, 1.0f};
    engine::Vector3 lastPosition;
    // Its own steps since the last check, level.
    engine::Vector3 ownMove;
    float checkSpeedTimer = 0.0f;
};

} // namespace Game::NPC
