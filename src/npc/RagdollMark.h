#pragma once

#include "engine/core/GameObject.h"

namespace Game::NPC {

// Marks a ragdoll that no wake-up drives any more (a corpse, or one handed back): kicks and explosions still
// find it as a ragdoll to push.
class RagdollMark : public engine::Component {
public:
    static void Declare(engine::Declaration<RagdollMark>&) {}
};

} // namespace Game::NPC
