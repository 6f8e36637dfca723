#pragma once

#include "engine/core/GameObject.h"
#include "src/quests/IEvent.h"

#include <memory>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// The hub through which gameplay reports what happened to quests and achievements.
class GameEventManager : public engine::Component {
public:
    // The sink every raiser calls. It routes to the current tasks of the active quests and to the active
    // achievements, of which there are none yet.
    class GameEvent final : public IEvent {
    public:
        void NpcKilledEvent(const engine::Vector3&, Faction, Character::HitEntity*, Character::HitEntity*) override {}
        void GetLevelEvent(int) override {}
        void PlayerDeadEvent(DethType) override {}
    };

    std::unique_ptr<IEvent> Event = std::make_unique<GameEvent>();
    // A massacre task is under way; the hero cannot get into or out of vehicles meanwhile.
    bool MassacreTaskActive = false;
    // The quest whose target is shown; none when no quest is marked.
    Qwest* MarkedQwest = nullptr;

    // The registered hub; throws "GameEventManager is not initialized" when there is none.
    static GameEventManager& Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // Points the on-screen static mark at the marked quest's target, or hides it when there is no target or
    // the player has switched the arrow off; nothing without a mark manager.
    void RefreshQwestArrow() const;
    // The registered hub's RefreshQwestArrow; nothing without a hub.
    static void RefreshHubQwestArrow();

    void Awake() override;

    static void Declare(engine::Declaration<GameEventManager>&) {}

private:
    static inline engine::Ref<GameEventManager> instance;
};

} // namespace Game::GlobalComponent::Qwest
