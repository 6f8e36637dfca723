#pragma once

#include "engine/core/GameObject.h"
#include "src/npc/Faction.h"

#include <string_view>

namespace Game {

namespace Factions {
class RelationManager;
}

// The player's standing with the factions and the one friend-or-foe rule. The saved standings are two paired
// profile arrays: the faction numbers and their values.
class FactionsManager : public engine::Component {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";

    engine::Ref<Factions::RelationManager> m_RelationManager;

    // The registered manager; throws "FactionsManager is not initialized" when there is none.
    static FactionsManager& Instance();

    // Symmetric: no faction is Neutral to all, a faction is Friendly to itself, the player's side reads the
    // player's standing, two NPC factions read the table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    Relations GetNPCRelations(Faction a, Faction b);

    void ChangePlayerRelations(Faction faction, Relations newRelations);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

    // Clears both saved arrays; the standings in memory are not touched.
    static void ClearPlayerRelations();

    void Awake() override;

    static void Declare(engine::Declaration<FactionsManager>& d);

private:
    Factions::RelationManager& Relation();

    static inline engine::Ref<FactionsManager> instance;
};

} // namespace Game
