#pragma once

#include "src/core/InstalledProvider.h"

namespace Game::NPC {

class RagdollStatus;

// Where a ragdoll that may still get up is counted while it lies, so clearing an area ends it too. The entity
// manager answers.
class ILivingRagdolls : public InstalledProvider<ILivingRagdolls> {
public:
    virtual void RegisterLivingRagdoll(RagdollStatus* ragdoll) = 0;
    virtual void UnregisterRagdoll(RagdollStatus* ragdoll) = 0;

protected:
    ~ILivingRagdolls() = default;
};

} // namespace Game::NPC
