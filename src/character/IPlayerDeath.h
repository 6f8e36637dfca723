#pragma once

#include "engine/core/Event.h"
#include "src/character/DamageType.h"
#include "src/core/InstalledProvider.h"

namespace engine {
class GameObject;
}

namespace Game::Character {

// The hero's death as the bodies below combat report and await it, and the ragdolls it lends to a body dying
// of a given kind of hit. The player die manager answers.
class IPlayerDeath : public InstalledProvider<IPlayerDeath> {
public:
    // The hero died; `inCar` when at the wheel, which the report of the death tells apart.
    virtual void ReportPlayerDeath(bool inCar) = 0;
    // The one listener of a resurrection.
    virtual void SetResurrectListener(engine::Delegate<float> listener) = 0;
    // The ragdoll a body dying of `damageType` turns into instead of its own; none for its own.
    virtual engine::GameObject* GetSpecificRagdoll(DamageType damageType) const = 0;

protected:
    ~IPlayerDeath() = default;
};

} // namespace Game::Character
