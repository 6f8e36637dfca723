#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "src/character/IEntityRegistry.h"
#include "src/combat/WeakSet.h"
#include "src/npc/ILivingRagdolls.h"
#include "src/quests/CombatFeeds.h"

#include <string>
#include <vector>

namespace Game::Character {
class HitEntity;
}

namespace Game::NPC {
class BaseStatusNPC;
class RagdollStatus;
} // namespace Game::NPC

namespace Game::Combat {

// The registry of damageable things: the living, the killed, the living ragdolls and the players. It pays
// kill experience, spreads alarms and clears areas. A plain object made on first use that lives for the run.
// Members are held weakly, and an entity given back to the pool leaves the living lists, so no walk reaches a
// destroyed or pooled object; walks go over a copy because what they call may change the lists.
class EntityManager final : public Character::IEntityRegistry,
                            public NPC::ILivingRagdolls,
                            public GlobalComponent::Qwest::IPlayerKills {
public:
    using PlayerKill = engine::Event<Character::HitEntity*>;

    static constexpr float CallOverallReloadTime = 2.0f;

    PlayerKill PlayerKillEvent;
    // The same kills for the quests, raised after PlayerKillEvent.
    engine::Event<GlobalComponent::Qwest::IQuestDamageable*>& PlayerKills() override { return questKills; }

    static EntityManager& Instance();

    void MakeRoom(std::size_t entities) override;
    void Register(Character::HitEntity* enemy) override;
    void RegisterPlayer(Character::HitEntity* player) override;
    void RegisterLivingRagdoll(NPC::RagdollStatus* ragdoll) override;
    void UnregisterRagdoll(NPC::RagdollStatus* ragdoll) override;

    // The first registered player that is a local human body; none otherwise.
    Character::HitEntity* Player();
    bool IsRegistered(const Character::HitEntity* entity) const { return enemies.Contains(entity); }
    bool IsLivingRagdoll(const NPC::RagdollStatus* ragdoll) const;
    bool EntityWasKilled(const Character::HitEntity* entity) const { return killedEntities.Contains(entity); }

    // Kill reward and bookkeeping of a death: experience when the hero made the kill of a non-friend, the
    // kill event for any kill by the hero.
    void OnDeath(Character::HitEntity* enemy) override;

    void SingleAlarm(Character::HitEntity* disturber, Character::HitEntity* victim);
    // Alarms the NPCs in the hero's sight within `range` of `position`; at most once per reload time per
    // disturber.
    void OverallAlarm(Character::HitEntity* disturber, Character::HitEntity* victim, const engine::Vector3& position,
                      float range) override;
    std::vector<NPC::BaseStatusNPC*> FindAllClosestNPCs(const engine::Vector3& aroundPosition, float radius,
                                                        bool onPlayerSignlineOnly);
    // The same into `found`, cleared first, so a caller can keep its list.
    void FindAllClosestNPCs(const engine::Vector3& aroundPosition, float radius, bool onPlayerSignlineOnly,
                            std::vector<NPC::BaseStatusNPC*>& found);
    // The registered entity nearest to `pos` strictly within `radius` whose object is not tagged `ignoreTag`.
    Character::HitEntity* Find(const engine::Vector3& pos, float radius, const std::string& ignoreTag);

    // NPCs and vehicles within `radius` go back to the pool, then the living ragdolls end.
    void ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius);
    // Each living ragdoll within `radius` ends for good 0.2 s later.
    void ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius) override;

private:
    static constexpr float RagdollEndDelay = 0.2f;

    // Room for the alarms' callers of a big fight, so a fight's first shots do not grow the list.
    static constexpr std::size_t CallersRoom = 128;

    EntityManager() { overallCallers.reserve(CallersRoom); }

    // Hangs `leave` on the pooled object that holds `component` (it or an ancestor); nothing for others.
    static void OnReturnToPool(engine::Component& component, engine::Delegate<engine::GameObject&> leave);

    WeakSet<Character::HitEntity> enemies;
    WeakSet<Character::HitEntity> players;
    WeakSet<Character::HitEntity> killedEntities;
    WeakSet<NPC::RagdollStatus> livingRagdolls;
    engine::Event<GlobalComponent::Qwest::IQuestDamageable*> questKills;
    struct Caller {
        const Character::HitEntity* key = nullptr;
        engine::Ref<Character::HitEntity> entity;
        float lastAlarm = 0.0f;
    };
    // The entry of `disturber`, or none; one per caller, left when its object goes back to the pool.
    Caller* FindCaller(const Character::HitEntity* disturber);
    // An entry for a new caller: one a gone caller left, else a new one.
    Caller& NewCaller();
    // Few at once (those who shoot near the hero), looked through in a line: no node per new caller.
    std::vector<Caller> overallCallers;
    std::vector<Character::HitEntity*> walk; // reused by the walks
    // The NPCs an alarm reaches, kept for the next; an alarm raised by one of its handlers takes a list of its own.
    std::vector<NPC::BaseStatusNPC*> alarmed;
    bool alarming = false;
    std::vector<NPC::RagdollStatus*> ragdollWalk;
};

} // namespace Game::Combat
