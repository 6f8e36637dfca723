#pragma once

#include "engine/core/GameObject.h"

namespace Game::NPC {

class RagdollStatus;

// The wake-up side of a lying ragdoll; so far how its life ends for good.
class RagdollWakeUper : public engine::Component {
public:
    engine::Ref<RagdollStatus> Status;

    // Ends the ragdoll: its status leaves the registry and its root object goes back to the pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);

    static void Declare(engine::Declaration<RagdollWakeUper>& d);
};

} // namespace Game::NPC
