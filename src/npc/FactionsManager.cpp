/*
 * Answers who is friend or foe and moves the player's standings, while the numbers themselves live
 * in the relation table. Awake loads the saved standings and then wipes the wanted level; later,
 * crimes push the police and its friends down and the slow tick driven by FixedUpdate lifts them
 * again. Gameplay changes pass through the two ChangePlayerRelations overloads, which write the
 * table and then raise the change event. Loading and the new-game reset write the tables without
 * that event. Instance methods reach the table through Relation, which throws when none is set.
 */
#include "src/npc/FactionsManager.h"

#include "engine/core/Time.h"
#include "src/character/HitEntity.h"
#include "src/core/BaseProfile.h"
#include "src/core/GameEvent.h"
#include "src/core/NotInitializedException.h"
#include "src/core/PoolManager.h"
#include "src/core/ProgressReset.h"
#include "src/npc/RelationManager.h"

#include <algorithm>
#include <stdexcept>

namespace Game {

FactionsManager::FactionsManager() : slowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod) {}

FactionsManager& FactionsManager::Instance()
{
    if (!instance)
        throw NotInitializedException("FactionsManager");
    return *instance;
}

// A scene starts without a wanted level, whatever the saved standings say.
void FactionsManager::Awake()
{
    instance = this;
    SetCurrent(this);
    // Without a table the calls below would throw out of Awake, so the manager stays registered
    // but loads nothing.
    if (!m_RelationManager)
        return;
    // The load must come first: the reset then overwrites whatever was loaded for the police and
    // its friends with Neutral.
    LoadPlayerRelations();
    ResetPoliceRelations();
}

void FactionsManager::FixedUpdate() { slowUpdateProc.ProceedOnFixedUpdate(); }

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction)
{
    // Tested before equality, so NoneFaction against itself is Neutral and not Friendly.
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction)
        return Relations::Friendly;
    if (entityFaction == Faction::Player)
        return GetPlayerRelations(targetFaction);
    // The player has one standing per faction, so both argument orders read the same entry.
    if (targetFaction == Faction::Player)
        return GetPlayerRelations(entityFaction);
    return GetNPCRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) { return Relation().GetPlayerRelations(faction).CurrentRelations(); }

Relations FactionsManager::GetNPCRelations(Faction a, Faction b) { return Relation().GetNpcRelations(a, b); }

float FactionsManager::GetPlayerRelationsValue(Faction faction) { return Relation().GetPlayerRelations(faction).RelationValue; }

float FactionsManager::GetPlayerRelationNormalized(Faction faction)
{
    return GetPlayerRelationsValue(faction) / Factions::PlayerRelations::FriendlyRelationsTreshold;
}

void FactionsManager::ChangePlayerRelations(Faction faction, float delta)
{
    // The table is written before the event goes out, so a listener that reads the standing back
    // gets the new value.
    Relation().GetPlayerRelations(faction).ChangeRelationValue(delta);
    RelationChanged();
}

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations)
{
    Relation().GetPlayerRelations(faction).SetCurrentRelations(newRelations);
    RelationChanged();
}

// Change is a float step or a Relations value, and its type picks the ChangePlayerRelations
// overload. The root faction itself is left alone, so callers change it separately. For root
// Police, a Friendly pair of Military and Police yields Military, whichever of the two is listed
// first. The event is raised once per friend changed.
template <typename Change>
void FactionsManager::ChangeFriends(Faction rootFaction, const Change& change)
{
    // By index over the working table: a change of a standing never adds to the NPC table.
    Factions::RelationManager& table = Relation();
    for (int i = 0; i < table.CountNPCRelations(); ++i) {
        const Factions::NpcRelations& pair = table.GetNPCRelation(i);
        // A faction paired with itself is skipped, or the root would receive the change as its own
        // friend.
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction)
            continue;
        // NoneFaction here means that the pair does not involve the root.
        const Faction friendFaction = rootFaction == pair.FirstFaction    ? pair.SecondFaction
                                      : rootFaction == pair.SecondFaction ? pair.FirstFaction
                                                                          : Faction::NoneFaction;
        if (friendFaction != Faction::NoneFaction)
            ChangePlayerRelations(friendFaction, change);
    }
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, float delta) { ChangeFriends(rootFaction, delta); }

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations)
{
    ChangeFriends(rootFaction, newRelations);
}

void FactionsManager::CommitedACrime()
{
    // A hostile police is not pushed lower, but the crime time below is still renewed, which puts
    // the calming off again.
    if (GetPlayerRelations(Faction::Police) != Relations::Hostile) {
        ChangePlayerRelations(Faction::Police, -1.0f);
        ChangeFriendlyFactionsRelation(Faction::Police, -1.0f);
    }
    lastCrimeTime = engine::Time::Now();
}

void FactionsManager::PlayerAttackHuman(Character::HitEntity* victim)
{
    if (!victim)
        return;
    const auto listed = [victim](const engine::Ref<Character::HitEntity>& entry) { return entry.Get() == victim; };
    // A victim already listed has been counted, so repeated blows cost nothing more here.
    if (std::any_of(victimsList.begin(), victimsList.end(), listed))
        return;
    if (GetNPCRelations(victim->Faction, Faction::Police) != Relations::Friendly)
        return;
    // Drops entries whose entity is gone, so the list does not keep empty references.
    std::erase_if(victimsList, [](const engine::Ref<Character::HitEntity>& entry) { return !entry; });
    victimsList.emplace_back(victim);
    CommitedACrime();
    // Without a pool nothing will take the victim off the list again, and it stays counted while
    // its entry lasts.
    if (!GlobalComponent::PoolManager::InstanceExists())
        return;
    // The callback holds references and not raw pointers, because the manager may be gone by the
    // time the victim returns to the pool.
    GlobalComponent::PoolManager::Instance().AddBeforeReturnEventToHolder(
        *victim, GlobalComponent::PoolManager::PoolEvent(
                     [self = engine::Ref<FactionsManager>(this), member = engine::Ref<Character::HitEntity>(victim)](engine::GameObject&) {
                         if (FactionsManager* manager = self.Get())
                             std::erase_if(manager->victimsList, [&member](const auto& entry) { return entry == member; });
                     }));
}

void FactionsManager::ResetPoliceRelations()
{
    ChangePlayerRelations(Faction::Police, Relations::Neutral);
    ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
}

void FactionsManager::SlowUpdate()
{
    // Keeps the tick from throwing through Relation in a scene without a table.
    if (!m_RelationManager)
        return;
    // Only the police standing is tested; its friends get the same step whatever their own value.
    // From -2 the police needs four ticks: -1.5, -1, -0.5, 0, and then the rise stops.
    if (engine::Time::Now() > lastCrimeTime + PolliceAttentionTime && GetPlayerRelationsValue(Faction::Police) < 0.0f) {
        ChangePlayerRelations(Faction::Police, PoliceRelationWarmingValue);
        ChangeFriendlyFactionsRelation(Faction::Police, PoliceRelationWarmingValue);
    }
}

void FactionsManager::SavePlayerRelations()
{
    std::vector<int> factions;
    std::vector<float> values;
    // Both arrays are filled together and must be stored together, since a value is matched to its
    // faction by position.
    Relation().SavePlayerRelations(factions, values);
    BaseProfile::StoreArray(factions, PlayerRelationsFactionsArrayName);
    BaseProfile::StoreArray(values, PlayerRelationsValuesArrayName);
}

void FactionsManager::LoadPlayerRelations()
{
    const std::optional<std::vector<int>> factions = BaseProfile::ResolveArray<int>(PlayerRelationsFactionsArrayName);
    const std::optional<std::vector<float>> values = BaseProfile::ResolveArray<float>(PlayerRelationsValuesArrayName);
    // With no saved factions the standings in the table stay as they are. Saved factions without
    // values are still passed on, with an empty span.
    if (!factions)
        return;
    Relation().LoadPlayerRalationVariables(*factions, values ? std::span<const float>(*values) : std::span<const float>());
}

// Static, so a reset works with no manager in the scene; standings in memory are restored through
// the loaded tables.
void FactionsManager::ClearPlayerRelations()
{
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
    Factions::RelationManager::LoadDefaultPlayerRelationsOfLoadedTables();
}

void FactionsManager::RelationChanged()
{
    if (Events::GameEvent* changed = m_RelationChangeEvent.Get())
        changed->Raise();
}

Factions::RelationManager& FactionsManager::Relation()
{
    Factions::RelationManager* table = m_RelationManager.Get();
    // Fails with the object's description instead of dereferencing null.
    if (!table)
        throw std::logic_error(Describe() + " has no relation table");
    return *table;
}

void FactionsManager::Declare(engine::Declaration<FactionsManager>& d)
{
    d.Field("m_RelationManager", &FactionsManager::m_RelationManager)
        .Field("m_RelationChangeEvent", &FactionsManager::m_RelationChangeEvent);
}

ENGINE_REGISTER_TYPE(Game::FactionsManager);

namespace {
// Constructed during static initialization, which hooks the clearing into the progress reset
// without any manager existing.
const ProgressReset::Registration relationsReset{ProgressResetStep::PlayerRelations, &FactionsManager::ClearPlayerRelations};
} // namespace

} // namespace Game
