#include "src/npc/FactionsManager.h"

#include "src/core/BaseProfile.h"
#include "src/core/NotInitializedException.h"
#include "src/core/ProgressReset.h"
#include "src/npc/RelationManager.h"

#include <stdexcept>

namespace Game {

FactionsManager& FactionsManager::Instance()
{
    if (!instance)
        throw NotInitializedException("FactionsManager");
    return *instance;
}

void FactionsManager::Awake() { instance = this; }

Relations FactionsManager::GetRelations(Faction entityFaction, Faction targetFaction)
{
    if (entityFaction == Faction::NoneFaction || targetFaction == Faction::NoneFaction)
        return Relations::Neutral;
    if (entityFaction == targetFaction)
        return Relations::Friendly;
    if (entityFaction == Faction::Player)
        return GetPlayerRelations(targetFaction);
    if (targetFaction == Faction::Player)
        return GetPlayerRelations(entityFaction);
    return GetNPCRelations(entityFaction, targetFaction);
}

Relations FactionsManager::GetPlayerRelations(Faction faction) { return Relation().GetPlayerRelations(faction).CurrentRelations(); }

Relations FactionsManager::GetNPCRelations(Faction a, Faction b) { return Relation().GetNpcRelations(a, b); }

void FactionsManager::ChangePlayerRelations(Faction faction, Relations newRelations)
{
    Relation().ChangePlayerRelations(faction, newRelations);
}

void FactionsManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations)
{
    Relation().ChangeFriendlyFactionsRelation(rootFaction, newRelations);
}

Factions::RelationManager& FactionsManager::Relation()
{
    if (!m_RelationManager)
        throw std::logic_error(Describe() + " has no relation table");
    return *m_RelationManager;
}

void FactionsManager::ClearPlayerRelations()
{
    BaseProfile::ClearArray(PlayerRelationsFactionsArrayName);
    BaseProfile::ClearArray(PlayerRelationsValuesArrayName);
}

void FactionsManager::Declare(engine::Declaration<FactionsManager>& d)
{
    d.Field("m_RelationManager", &FactionsManager::m_RelationManager);
}

ENGINE_REGISTER_TYPE(Game::FactionsManager);

namespace {
const ProgressReset::Registration relationsReset{ProgressResetStep::PlayerRelations, &FactionsManager::ClearPlayerRelations};
} // namespace

} // namespace Game
