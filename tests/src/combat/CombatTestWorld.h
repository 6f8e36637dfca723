/*
 * Builds a ready-made scene for combat tests: managers first, then a hero, with quest events
 * captured in plain vectors. Tests derive from the fixture, spawn further entities, advance time
 * frame by frame and then read the vectors or the managers through the stored pointers. The
 * constructor's order matters, since managers are configured before they are woken and the hero is
 * created after that.
 */
#pragma once

#include "support/EngineTest.h"
#include "support/ManagersRoot.h"
#include "support/TestProfile.h"

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "src/character/HitEntity.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/character/PlayerManager.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/progress/LevelManager.h"
#include "src/progress/PlayerInfoManager.h"
#include "src/quests/GameEventManager.h"

#include <string>
#include <vector>

namespace combat_testing {

// What the quest events heard.
struct RecordedKill {
    // The victim and killer are borrowed pointers. Once an entity has been destroyed they are fit
    // for comparing at most, not for dereferencing.
    engine::Vector3 position;
    Game::Faction faction;
    Game::GlobalComponent::Qwest::IQuestDamageable* victim;
    Game::GlobalComponent::Qwest::IQuestDamageable* killer;
};

// Writes into vectors owned by someone else, so those must outlive every event delivered here.
// Entries are appended in order of arrival and never cleared, so a test checking a later phase has
// to clear them or compare sizes.
class RecordingEvents final : public Game::GlobalComponent::Qwest::IEvent {
public:
    RecordingEvents(std::vector<RecordedKill>& kills, std::vector<int>& levels,
                    std::vector<Game::GlobalComponent::Qwest::DethType>& deaths)
        : kills(kills), levels(levels), deaths(deaths)
    {
    }
    void NpcKilledEvent(const engine::Vector3& position, Game::Faction faction,
                        Game::GlobalComponent::Qwest::IQuestDamageable* victim,
                        Game::GlobalComponent::Qwest::IQuestDamageable* killer) override
    {
        kills.push_back({position, faction, victim, killer});
    }
    void GetLevelEvent(int level) override { levels.push_back(level); }
    void PlayerDeadEvent(Game::GlobalComponent::Qwest::DethType type) override { deaths.push_back(type); }

private:
    std::vector<RecordedKill>& kills;
    std::vector<int>& levels;
    std::vector<Game::GlobalComponent::Qwest::DethType>& deaths;
};

// A game scene with the managers that damage, kills and alarms reach, a fresh profile store, and a hero of
// faction Player at the origin. The relation table: the player is hostile to Gang, friendly to Mafia,
// neutral to the rest; Civilian and Police are friends.
class CombatTestWorld : public EngineTest {
protected:
    CombatTestWorld()
    {
        ManagersRoot managers;
        pool = &managers.Pool();
        events = managers.Add<Game::GlobalComponent::Qwest::GameEventManager>();
        // The manager owns the recorder, while the recorder refers back to this fixture's vectors,
        // which were constructed before this body began.
        events->Event = std::make_unique<RecordingEvents>(kills, levels, deaths);
        factions = managers.Add<Game::FactionsManager>();
        factions->m_RelationManager = engine::Resources::Load<Game::Factions::RelationManager>("Config/TestRelations");
        info = managers.Add<Game::PlayerInfoManager>();
        levelManager = managers.Add<Game::LevelManager>();
        interactions = managers.Add<Game::Character::PlayerInteractionsManager>();
        playerManager = managers.Add<Game::Character::CharacterController::PlayerManager>();
        // Comes after every manager is added and given its event sink and relation table, so
        // whatever runs on waking finds them in place.
        managers.Wake();

        hero = Spawn<Game::Character::CharacterController::Player>("Hero", Game::Faction::Player, {0, 0, 0});
        // The hero is held in three places: here, in playerManager and in the fixture's own
        // member. A test that swaps the hero must update all three.
        interactions->SetPlayer(hero);
        playerManager->Player = hero;
    }
    // A living, registered entity of type T at `position` with full health.
    template <typename T>
    T* Spawn(const std::string& name, Game::Faction faction, const engine::Vector3& position, float health = 100.0f)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetPosition(position);
        T* entity = object->AddComponent<T>();
        entity->Faction = faction;
        // Only the maximum is set; filling health up to it is left to Initialization, so faction
        // and maximum must be written before that call.
        entity->Health.Max = health;
        entity->Initialization(true, true);
        return entity;
    }

    // Runs one step of the given length: fifty default calls advance one second, while Frame(0.5f)
    // covers half a second in a single step.
    void Frame(float delta = 0.02f) { runtime.Step(delta); }

    // As a member it is constructed before the constructor body runs, so the fresh store exists
    // before any manager is added.
    TestProfile profile;
    std::vector<RecordedKill> kills;
    std::vector<int> levels;
    std::vector<Game::GlobalComponent::Qwest::DethType> deaths;
    Game::GlobalComponent::PoolManager* pool = nullptr;
    Game::GlobalComponent::Qwest::GameEventManager* events = nullptr;
    Game::FactionsManager* factions = nullptr;
    Game::PlayerInfoManager* info = nullptr;
    Game::LevelManager* levelManager = nullptr;
    Game::Character::PlayerInteractionsManager* interactions = nullptr;
    Game::Character::CharacterController::PlayerManager* playerManager = nullptr;
    Game::Character::CharacterController::Player* hero = nullptr;
};

} // namespace combat_testing
