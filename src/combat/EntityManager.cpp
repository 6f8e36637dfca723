/*
 * Keeps the lists of living, killed and player entities and of living ragdolls, and answers
 * searches, kills and alarms from them. Other code reaches the single instance through the
 * interfaces installed at start-up. Register puts an entity among the living, and OnDeath raises
 * the kill events before moving it to the killed. Walks copy a list into a shared buffer first,
 * while work that runs foreign handlers goes over a list of its own. Alarms are limited per
 * disturber by a small table of callers.
 */
#include "src/combat/EntityManager.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/character/Human.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RagdollStatus.h"
#include "src/npc/RagdollWakeUper.h"
#include "src/npc/NpcBodyLinks.h"
#include "src/progress/LevelManager.h"
#include "src/vehicles/VehicleStatus.h"

#include <algorithm>
#include <limits>

namespace Game::Combat {

using Character::HitEntity;
using GlobalComponent::PoolManager;

namespace {

// Both parameters are taken by value, so they live in the coroutine across the wait. The ragdoll
// or its waker may be gone by then, hence the two lookups after it.
engine::Routine EndRagdollLater(engine::Ref<NPC::RagdollStatus> ragdoll, float delay)
{
    co_await engine::WaitForSeconds(delay);
    if (NPC::RagdollStatus* status = ragdoll.Get())
        if (NPC::RagdollWakeUper* wakeUper = status->wakeUper.Get())
            wakeUper->DeInitRagdoll(true, true, false);
}

// Compares squares to avoid a root, and the border counts as inside: an offset of (3, 0, 4) gives
// 25, which passes for radius 5.
bool Within(const engine::Component& c, const engine::Vector3& point, float radius)
{
    return (c.transform().Position() - point).SqrMagnitude() <= radius * radius;
}

} // namespace

EntityManager& EntityManager::Instance()
{
    // Never deleted, so the pool hooks that capture this stay valid.
    static EntityManager* instance = new EntityManager(); // lives for the whole run
    return *instance;
}

// Runs during static initialization. The lambdas put off creating the manager until somebody asks
// for it, and each Install must return true for the next to run.
const bool registryInstalled =
    Character::IEntityRegistry::Install([]() -> Character::IEntityRegistry* { return &EntityManager::Instance(); }) &&
    NPC::ILivingRagdolls::Install([]() -> NPC::ILivingRagdolls* { return &EntityManager::Instance(); }) &&
    GlobalComponent::Qwest::IPlayerKills::Install(
        []() -> GlobalComponent::Qwest::IPlayerKills* { return &EntityManager::Instance(); });

void EntityManager::OnReturnToPool(engine::Component& component, engine::Delegate<engine::GameObject&> leave)
{
    if (PoolManager::InstanceExists())
        PoolManager::Instance().AddBeforeReturnEventToHolder(component, leave);
}

void EntityManager::MakeRoom(std::size_t entities)
{
    enemies.MakeRoom(entities);
    killedEntities.MakeRoom(entities);
}

void EntityManager::Register(HitEntity* enemy)
{
    if (!enemy)
        return;
    // An entity taken from the pool again may still be listed as killed from its last life, so
    // that mark goes first.
    killedEntities.Remove(enemy);
    // An entity already among the living has its pool hook, so a repeated call adds no second one.
    if (!enemies.Add(enemy))
        return;
    // The hook holds a weak reference, since the entity may be destroyed before the hook runs.
    const engine::Ref<HitEntity> member = enemy;
    OnReturnToPool(*enemy, engine::Delegate<engine::GameObject&>([this, member](engine::GameObject&) {
                       if (HitEntity* e = member.Get())
                           enemies.Remove(e);
                   }));
}

void EntityManager::RegisterPlayer(HitEntity* player)
{
    if (player)
        players.Add(player);
}

void EntityManager::RegisterLivingRagdoll(NPC::RagdollStatus* ragdoll)
{
    if (!ragdoll || !livingRagdolls.Add(ragdoll))
        return;
    // Held weakly for the same reason as in Register.
    const engine::Ref<NPC::RagdollStatus> member = ragdoll;
    OnReturnToPool(*ragdoll, engine::Delegate<engine::GameObject&>([this, member](engine::GameObject&) {
                       if (NPC::RagdollStatus* r = member.Get())
                           livingRagdolls.Remove(r);
                   }));
}

void EntityManager::UnregisterRagdoll(NPC::RagdollStatus* ragdoll) { livingRagdolls.Remove(ragdoll); }

bool EntityManager::IsLivingRagdoll(const NPC::RagdollStatus* ragdoll) const { return livingRagdolls.Contains(ragdoll); }

HitEntity* EntityManager::Player()
{
    players.Snapshot(walk);
    for (HitEntity* entity : walk)
        if (const auto* human = dynamic_cast<const Character::Human*>(entity); human && !human->Remote)
            return entity;
    return nullptr;
}

// The kill belongs to whoever landed the last hit. Killing a friend gives the hero no experience
// but still raises both kill events.
void EntityManager::OnDeath(HitEntity* enemy)
{
    HitEntity* hero = Character::PlayerInteractionsManager::Player();
    const bool killedByHero = hero && enemy->LastHitOwner.Get() == hero;
    // The cast drops the fraction: 12.9 experience pays 12.
    if (killedByHero && FactionsManager::Instance().GetRelations(hero->Faction, enemy->Faction) != Relations::Friendly)
        LevelManager::Instance().AddExperience(static_cast<int>(enemy->ExperienceForAKill), true);
    if (killedByHero && !PlayerKillEvent.Empty())
        PlayerKillEvent.Invoke(enemy);
    if (killedByHero)
        questKills.Invoke(enemy);
    // Moved only after the events, so during them the entity still counts as registered and not
    // yet as killed.
    killedEntities.Add(enemy);
    enemies.Remove(enemy);
}

void EntityManager::SingleAlarm(HitEntity* disturber, HitEntity* victim)
{
    if (!disturber || !victim)
        return;
    // Victims of other kinds, such as vehicles, have no alarm to raise and are passed over.
    if (auto* npc = dynamic_cast<NPC::BaseStatusNPC*>(victim))
        npc->OnStatusAlarm(disturber);
}

void EntityManager::OverallAlarm(HitEntity* disturber, HitEntity* victim, const engine::Vector3& position, float range)
{
    if (!disturber)
        return;
    const float now = engine::Time::Now();
    Caller* entry = FindCaller(disturber);
    // Entries are found by address. If the stored reference no longer gives the disturber, a new
    // object has taken the address of one that is gone, and the entry is filled afresh.
    if (!entry || entry->entity.Get() != disturber) {
        if (!entry)
            entry = &NewCaller();
        *entry = {disturber, disturber, now - CallOverallReloadTime};
        // The key is only compared, never dereferenced, so it may outlive the entity. The erase
        // can shift or remove entries, which makes the entry pointer unusable once handlers have
        // run.
        OnReturnToPool(*disturber, engine::Delegate<engine::GameObject&>([this, key = static_cast<const HitEntity*>(disturber)](
                                                                              engine::GameObject&) {
                           std::erase_if(overallCallers, [key](const Caller& c) { return c.key == key; });
                       }));
    }
    // A new entry is dated one reload time back so that its first alarm passes: at 10 s it holds
    // 8, and 10 < 8 + 2 is false. After an alarm at 10 s the next passes from 12 s on.
    if (now < entry->lastAlarm + CallOverallReloadTime)
        return;
    // Held weakly because a handler in the loop may destroy the victim.
    const engine::Ref<HitEntity> victimRef = victim;
    FactionsManager& factions = FactionsManager::Instance();
    std::vector<NPC::BaseStatusNPC*> nested;
    std::vector<NPC::BaseStatusNPC*>& found = alarming ? nested : alarmed;
    // Puts the flag back to its earlier value on leaving. A nested alarm thus leaves it true for
    // the outer one, whose list is still being walked.
    struct Raising {
        bool& flag;
        bool was;
        ~Raising() { flag = was; }
    } raising{alarming, alarming};
    alarming = true;
    FindAllClosestNPCs(position, range, true, found);
    for (NPC::BaseStatusNPC* npc : found) {
        // An earlier handler may have sent it back to the pool (or killed it): it has left the living.
        if (npc == disturber || !enemies.Contains(npc))
            continue;
        const NPC::BaseNPC* body = npc->BaseNPC.Get();
        const NPC::SpecificNPCLinks* links = body ? body->SpecificNpcLinks.Get() : nullptr;
        // Cowards and police react whoever the victim is.
        if ((links && links->SmartActionType == NPC::ActionType::Coward) || npc->Faction == Faction::Police)
            npc->OnStatusAlarm(disturber);
        HitEntity* v = victimRef.Get();
        // Friends of the victim react too. The living check is repeated because the alarm just
        // above may have sent this NPC away; one that fits both cases is alarmed twice.
        if (v && npc != v && enemies.Contains(npc) &&
            factions.GetRelations(npc->Faction, v->Faction) == Relations::Friendly)
            npc->OnStatusAlarm(disturber);
    }
    // A handler may have sent the disturber back to the pool, and its entry with it.
    if (Caller* caller = FindCaller(disturber))
        caller->lastAlarm = now;
}

// The pointer holds only until the list grows or loses an entry, so look it up again after
// anything that may change the list.
EntityManager::Caller* EntityManager::FindCaller(const HitEntity* disturber)
{
    const auto found = std::find_if(overallCallers.begin(), overallCallers.end(),
                                    [disturber](const Caller& c) { return c.key == disturber; });
    return found == overallCallers.end() ? nullptr : &*found;
}

EntityManager::Caller& EntityManager::NewCaller()
{
    // A caller whose object went with its scene, never back to a pool, left its entry behind: the next takes it.
    const auto gone = std::find_if(overallCallers.begin(), overallCallers.end(), [](const Caller& c) { return !c.entity.Get(); });
    // A reused entry still holds the old caller's data, so the caller of this method must
    // overwrite all of it.
    return gone == overallCallers.end() ? overallCallers.emplace_back() : *gone;
}

std::vector<NPC::BaseStatusNPC*> EntityManager::FindAllClosestNPCs(const engine::Vector3& aroundPosition, float radius,
                                                                   bool onPlayerSignlineOnly)
{
    std::vector<NPC::BaseStatusNPC*> found;
    FindAllClosestNPCs(aroundPosition, radius, onPlayerSignlineOnly, found);
    return found;
}

void EntityManager::FindAllClosestNPCs(const engine::Vector3& aroundPosition, float radius, bool onPlayerSignlineOnly,
                                       std::vector<NPC::BaseStatusNPC*>& found)
{
    found.clear();
    // The shared buffer is overwritten by the next search or Player call. Code that runs handlers
    // must therefore walk the found list, as OverallAlarm does.
    enemies.Snapshot(walk);
    for (HitEntity* entity : walk) {
        auto* npc = dynamic_cast<NPC::BaseStatusNPC*>(entity);
        if (!npc || !npc->gameObject().ActiveSelf() || npc->Faction == Faction::Player || !Within(*npc, aroundPosition, radius))
            continue;
        // The sight test comes last, so it is made only for NPCs that passed the other checks.
        if (onPlayerSignlineOnly && !Character::CharacterController::PlayerManager::Instance().OnPlayerSignline(*npc, radius))
            continue;
        found.push_back(npc);
    }
}

HitEntity* EntityManager::Find(const engine::Vector3& pos, float radius, const std::string& ignoreTag)
{
    HitEntity* result = nullptr;
    float best = std::numeric_limits<float>::max();
    enemies.Snapshot(walk);
    for (HitEntity* entity : walk) {
        if (entity->CompareTag(ignoreTag))
            continue;
        const float d = (entity->transform().Position() - pos).SqrMagnitude();
        // Distances are squared and the border is outside: with radius 4, an entity 3 away gives 9
        // and is taken, one 4 away gives 16 and is not. On a tie the earlier one stays.
        if (d < best && d < radius * radius) {
            result = entity;
            best = d;
        }
    }
    return result;
}

void EntityManager::ReturnToPoolAllEnemiesAroundPoint(const engine::Vector3& point, float radius)
{
    std::vector<engine::Ref<HitEntity>> near; // returning runs pool events that change the lists
    enemies.Snapshot(walk);
    for (HitEntity* entity : walk)
        if (entity->gameObject().ActiveSelf() && Within(*entity, point, radius))
            near.emplace_back(entity);
    if (PoolManager::InstanceExists()) {
        PoolManager& pool = PoolManager::Instance();
        for (const engine::Ref<HitEntity>& ref : near) {
            // Null if an earlier return destroyed the entity; both casts below then fail and it is
            // skipped.
            HitEntity* entity = ref.Get();
            if (dynamic_cast<NPC::BaseStatusNPC*>(entity))
                pool.ReturnToPool(&entity->gameObject());
            else if (dynamic_cast<Vehicle::VehicleStatus*>(entity) && entity->transform().Parent())
                pool.ReturnToPool(&entity->transform().Parent()->gameObject());
        }
    }
    // Runs even without a pool, since ending ragdolls does not go through it here.
    ReturnAllLivingRagdollsAroundPoint(point, radius);
}

void EntityManager::ReturnAllLivingRagdollsAroundPoint(const engine::Vector3& point, float radius)
{
    livingRagdolls.Snapshot(ragdollWalk);
    // This only schedules the end, so the ragdolls are still listed as living when the method
    // returns.
    for (NPC::RagdollStatus* ragdoll : ragdollWalk)
        if (ragdoll->gameObject().ActiveInHierarchy() && Within(*ragdoll, point, radius))
            ragdoll->StartRoutine(EndRagdollLater(ragdoll, RagdollEndDelay));
}

} // namespace Game::Combat
