#pragma once

#include "engine/core/GameObject.h"
#include "src/character/Defence.h"
#include "src/npc/Faction.h"

namespace Game::NPC {

class RagdollStatus;

// The wake-up side of a lying ragdoll; so far how its life ends for good.
class RagdollWakeUper : public engine::Component {
public:
    engine::Ref<RagdollStatus> Status;

    // Handed the body it will restore, with the body's health, defence and faction.
    void Init(engine::GameObject& body, float maxHealth, float health, const Character::Defence& defence, Faction faction);
    engine::GameObject* OriginalBody() const { return originalBody.Get(); }
    float MaxHealth() const { return maxHealth; }
    float CurrentHealth() const { return currentHealth; }

    // Ends the ragdoll: its status leaves the registry and its root object goes back to the pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);

    static void Declare(engine::Declaration<RagdollWakeUper>& d);

private:
    engine::Ref<engine::GameObject> originalBody;
    float maxHealth = 0.0f;
    float currentHealth = 0.0f;
    Character::Defence defence;
    Game::Faction faction = Faction::NoneFaction;
};

} // namespace Game::NPC
