#pragma once

#include "src/character/HitEntity.h"

namespace Game::NPC {

class RagdollWakeUper;

// The damageable status of a living ragdoll, registered while it lies there able to stand up.
class RagdollStatus : public Character::HitEntity {
public:
    engine::Ref<RagdollWakeUper> wakeUper;

    // Set-up and tear-down: joins and leaves the registry's living ragdolls.
    void Init();
    void DeInit();

    static void Declare(engine::Declaration<RagdollStatus>& d);
};

} // namespace Game::NPC
