#pragma once

#include "engine/core/GameObject.h"
#include "src/core/Faction.h"
#include "src/core/PlayerRelations.h"
#include "src/core/SlowUpdateProc.h"

#include <string_view>
#include <vector>

namespace Game::Character {
class HitEntity;
}

namespace Game::Events {
class GameEvent;
}

namespace Game {

namespace Factions {
class RelationManager;
}

// The player's standing with the factions, the one friend-or-foe rule, crimes and the police calming down.
// Crimes lower the police (and its friends) by one; 20 s after the last one the police standing rises by 0.5
// a second until it is no longer negative. The saved standings are two paired profile arrays: the faction
// numbers and their values; the police and civilians are never saved.
class FactionsManager : public engine::Component, public IPlayerRelations {
public:
    static constexpr std::string_view PlayerRelationsFactionsArrayName = "PlayerRelationsFactions";
    static constexpr std::string_view PlayerRelationsValuesArrayName = "PlayerRelationsValues";
    static constexpr float PolliceAttentionTime = 20.0f;
    static constexpr float PoliceRelationWarmingValue = 0.5f;
    static constexpr float SlowUpdatePeriod = 1.0f;

    engine::Ref<Factions::RelationManager> m_RelationManager;
    // Raised after every change of a player standing; may be unset.
    engine::Ref<Events::GameEvent> m_RelationChangeEvent;

    FactionsManager();

    // The registered manager; throws "FactionsManager is not initialized" when there is none.
    static FactionsManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Symmetric: no faction is Neutral to all, a faction is Friendly to itself, the player's side reads the
    // player's standing, two NPC factions read the table.
    Relations GetRelations(Faction entityFaction, Faction targetFaction);
    Relations GetPlayerRelations(Faction faction);
    Relations GetNPCRelations(Faction a, Faction b);
    float GetPlayerRelationsValue(Faction faction) override;
    // The standing in units of the hostile and friendly thresholds: -1 hostile, 1 friendly.
    float GetPlayerRelationNormalized(Faction faction);

    void ChangePlayerRelations(Faction faction, float delta) override;
    // Sets the standing to 10, 0 or -10.
    void ChangePlayerRelations(Faction faction, Relations newRelations);
    // The same change for every friend of `rootFaction` in the NPC table (twice for a friend listed twice).
    void ChangeFriendlyFactionsRelation(Faction rootFaction, float delta);
    void ChangeFriendlyFactionsRelation(Faction rootFaction, Relations newRelations);

    // The police and its friends by -1 unless the police is already hostile; the calming starts again.
    void CommitedACrime();
    // A crime once per protected victim's life: the victim counts again after going back to the pool.
    void PlayerAttackHuman(Character::HitEntity* victim);
    // No wanted level: the police and its friends Neutral.
    void ResetPoliceRelations();

    void SavePlayerRelations() override;
    void LoadPlayerRelations();
    // The new-game reset: deletes both saved arrays and puts the standings in memory back to the defaults.
    static void ClearPlayerRelations();
    void RelationChanged();

    void Awake() override;
    void FixedUpdate() override;

    static void Declare(engine::Declaration<FactionsManager>& d);

private:
    Factions::RelationManager& Relation();
    template <typename Change>
    void ChangeFriends(Faction rootFaction, const Change& change);
    void SlowUpdate();

    static inline engine::Ref<FactionsManager> instance;

    std::vector<engine::Ref<Character::HitEntity>> victimsList;
    SlowUpdateProc slowUpdateProc;
    float lastCrimeTime = 0.0f;
};

} // namespace Game
