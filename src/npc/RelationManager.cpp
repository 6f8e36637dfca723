#include "src/npc/RelationManager.h"

#include <algorithm>

namespace Game::Factions {

Relations PlayerRelations::CurrentRelations() const
{
    if (RelationValue <= HostileRelationsTreshold)
        return Relations::Hostile;
    if (RelationValue >= FriendlyRelationsTreshold)
        return Relations::Friendly;
    return Relations::Neutral;
}

void PlayerRelations::DeclareFields(engine::RecordFields<PlayerRelations>& f)
{
    f.Field("NpcFaction", &PlayerRelations::NpcFaction).Field("RelationValue", &PlayerRelations::RelationValue);
}

void NpcRelations::DeclareFields(engine::RecordFields<NpcRelations>& f)
{
    f.Field("FirstFaction", &NpcRelations::FirstFaction)
        .Field("SecondFaction", &NpcRelations::SecondFaction)
        .Field("TheirRelations", &NpcRelations::TheirRelations);
}

PlayerRelations& RelationManager::GetPlayerRelations(Faction faction)
{
    auto it = std::find_if(m_PlayerRelationsListVariable.begin(), m_PlayerRelationsListVariable.end(),
                           [faction](const PlayerRelations& r) { return r.NpcFaction == faction; });
    if (it != m_PlayerRelationsListVariable.end())
        return *it;
    return m_PlayerRelationsListVariable.emplace_back(PlayerRelations{faction, 0.0f});
}

Relations RelationManager::GetNpcRelations(Faction a, Faction b)
{
    auto it = std::find_if(m_NPCRelationsListVariable.begin(), m_NPCRelationsListVariable.end(), [a, b](const NpcRelations& r) {
        return (r.FirstFaction == a && r.SecondFaction == b) || (r.FirstFaction == b && r.SecondFaction == a);
    });
    if (it != m_NPCRelationsListVariable.end())
        return it->TheirRelations;
    m_NPCRelationsListVariable.push_back({a, b, Relations::Neutral});
    return Relations::Neutral;
}

void RelationManager::ChangePlayerRelations(Faction faction, Relations newRelations)
{
    float value = 0.0f;
    switch (newRelations) {
    case Relations::Friendly: value = PlayerRelations::FriendlyRelationsTreshold; break;
    case Relations::Neutral: value = 0.0f; break;
    case Relations::Hostile: value = PlayerRelations::HostileRelationsTreshold; break;
    default: return;
    }
    GetPlayerRelations(faction).RelationValue = value;
}

void RelationManager::ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations)
{
    // Indexed: changing a standing never touches the NPC table, but a copy keeps the walk obviously safe.
    const std::vector<NpcRelations> table = m_NPCRelationsListVariable;
    for (const NpcRelations& pair : table) {
        if (pair.TheirRelations != Relations::Friendly || pair.FirstFaction == pair.SecondFaction)
            continue;
        const Faction other = rootFaction == pair.FirstFaction    ? pair.SecondFaction
                              : rootFaction == pair.SecondFaction ? pair.FirstFaction
                                                                  : Faction::NoneFaction;
        if (other != Faction::NoneFaction)
            ChangePlayerRelations(other, newRelations);
    }
}

void RelationManager::OnLoad()
{
    m_PlayerRelationsListVariable = m_DefaultPlayerRaltions;
    m_NPCRelationsListVariable = m_DefaultNPCRelations;
}

void RelationManager::Declare(engine::Declaration<RelationManager>& d)
{
    d.Field("m_DefaultPlayerRaltions", &RelationManager::m_DefaultPlayerRaltions)
        .Field("m_DefaultNPCRelations", &RelationManager::m_DefaultNPCRelations);
}

ENGINE_REGISTER_TYPE(Game::Factions::RelationManager);

} // namespace Game::Factions
