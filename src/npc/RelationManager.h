#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeOf.h"
#include "src/core/BaseListScriptable.h"
#include "src/core/Faction.h"

#include <array>
#include <span>
#include <vector>

namespace Game::Factions {

// The player's standing with one faction; negative is bad, unbounded.
struct PlayerRelations {
    static constexpr float HostileRelationsTreshold = -10.0f;
    static constexpr float FriendlyRelationsTreshold = 10.0f;
    // Points of negative police standing per wanted star.
    static constexpr float OneStarWeight = 2.0f;

    Faction NpcFaction = Faction::NoneFaction;
    float RelationValue = 0.0f;

    // Hostile at or below -10, Friendly at or above 10, Neutral between.
    Relations CurrentRelations() const;
    // The value that reads as the relation: 10, 0 or -10; any other value leaves the standing as it is.
    void SetCurrentRelations(Relations relations);
    void ChangeRelationValue(float delta) { RelationValue += delta; }

    static void DeclareFields(engine::RecordFields<PlayerRelations>& f);
};

// One unordered pair of NPC factions and how they stand.
struct NpcRelations {
    Faction FirstFaction = Faction::NoneFaction;
    Faction SecondFaction = Faction::NoneFaction;
    Relations TheirRelations = Relations::Neutral;

    bool IsPair(Faction a, Faction b) const
    {
        return (FirstFaction == a && SecondFaction == b) || (FirstFaction == b && SecondFaction == a);
    }

    static void DeclareFields(engine::RecordFields<NpcRelations>& f);
};

class PlayerRelationsList : public BaseListScriptable<PlayerRelations> {
public:
    static void Declare(engine::Declaration<PlayerRelationsList>& d) { d.Inherit<BaseListScriptable<PlayerRelations>>(); }
};

class NpcRelationsList : public BaseListScriptable<NpcRelations> {
public:
    static void Declare(engine::Declaration<NpcRelationsList>& d) { d.Inherit<BaseListScriptable<NpcRelations>>(); }
};

// The relation tables: the player's starting standings and the NPC table as set in data, and the working lists
// play changes. The working lists live as long as the asset, across scene loads; loading the asset (and the
// new-game reset, for the standings) starts them from the defaults.
class RelationManager : public engine::Asset {
public:
    engine::Ref<PlayerRelationsList> m_DefaultPlayerRaltions;
    engine::Ref<PlayerRelationsList> m_PlayerRelationsListVariable;
    engine::Ref<NpcRelationsList> m_DefaultNPCRelations;
    engine::Ref<NpcRelationsList> m_NPCRelationsListVariable;

    RelationManager();

    // The working standing of a faction; an unlisted faction joins at 0.
    PlayerRelations& GetPlayerRelations(Faction faction);
    // The working relation of a pair in either order; an unlisted pair joins as Neutral.
    Relations GetNpcRelations(Faction a, Faction b);

    int CountNPCRelations() const;
    const NpcRelations& GetNPCRelation(int index) const;
    int CountPlayerRelations() const;
    const PlayerRelations& GetPlayerRelation(int index) const;

    // Police and Civilian: their standings are never saved nor loaded.
    std::span<const Faction> IgnoredFactionToSave() const { return ignoredFactionsToSave; }
    bool IsIgnoredToSave(Faction faction) const;

    // Appends the faction number and value of every working standing that is saved, in list order.
    void SavePlayerRelations(std::vector<int>& factions, std::vector<float>& values) const;
    // Nothing without saved factions; otherwise the standings start from the defaults and take the saved values
    // of the factions that are not ignored. A number outside the factions, or a faction without its value, is
    // skipped with one line.
    void LoadPlayerRalationVariables(std::span<const int> factions, std::span<const float> values);

    void LoadDefaultPlayerRelationValues();
    void LoadDefaultNPCRelationValues();

    // The new-game reset of every relation table loaded in this run: the standings go back to the defaults.
    static void LoadDefaultPlayerRelationsOfLoadedTables();

    // Drops the default entries the rule can never use (a pair listed again, NoneFaction or Player in the NPC
    // table, a standing with NoneFaction or Player), one line each, then starts the working lists.
    void OnLoad() override;

    static void Declare(engine::Declaration<RelationManager>& d);

private:
    PlayerRelationsList& WorkingPlayerRelations();
    NpcRelationsList& WorkingNpcRelations();
    const NpcRelationsList& WorkingNpcRelations() const;
    const PlayerRelationsList& WorkingPlayerRelations() const;
    void DropUnusableDefaults();
    // Where a faction's standing, or a pair, was last found in the working lists, by faction number; -1 unknown.
    // A hint only: checked against the list before it is trusted.
    int* StandingHint(Faction faction);
    int* PairHint(Faction a, Faction b);

    static constexpr int FactionCount = static_cast<int>(Faction::BossMafia) + 1;

    std::vector<Faction> ignoredFactionsToSave;
    std::array<int, FactionCount> standingHints{};
    std::array<int, FactionCount * FactionCount> pairHints{};
};

} // namespace Game::Factions
