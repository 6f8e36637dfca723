#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeOf.h"
#include "src/npc/Faction.h"

#include <vector>

namespace Game::Factions {

// The player's standing with one faction; negative is bad, unbounded.
struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    Relations CurrentRelations() const;

    static void DeclareFields(engine::RecordFields<PlayerRelations>& f);
};

// One unordered pair of NPC factions and how they stand.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    static void DeclareFields(engine::RecordFields<NpcRelations>& f);
};

// The relation tables: the player's starting standings and the NPC table as set in data, and the working
// copies play changes. Loading the asset starts the working copies from the defaults.
class RelationManager : public engine::Asset {
public:
    std::vector<PlayerRelations> m_DefaultPlayerRaltions;
    std::vector<NpcRelations> m_DefaultNPCRelations;

    // The working standing of a faction; an unlisted faction joins at 0.
    PlayerRelations& GetPlayerRelations(Faction faction);
    // The working relation of a pair in either order; an unlisted pair joins as Neutral.
    Relations GetNpcRelations(Faction a, Faction b);
    // Sets the player's standing with `faction` to the value of the relation: 10, 0 or -10.
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    // The same for every faction the NPC table lists as a friend of `rootFaction` (twice when listed twice).
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

    void OnLoad() override;

    static void Declare(engine::Declaration<RelationManager>& d);

private:
    std::vector<PlayerRelations> m_PlayerRelationsListVariable;
    std::vector<NpcRelations> m_NPCRelationsListVariable;
};

} // namespace Game::Factions
