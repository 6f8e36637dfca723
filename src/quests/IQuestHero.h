#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "src/core/InstalledProvider.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent::Qwest {

class IQuestVehicle;

// The hero as the quests reach him: whether he drives and what, where he is, teleports and the vehicle taken
// away. The hero's interactions manager (the registered one) installs itself as the provider.
class IQuestHero : public InstalledProvider<IQuestHero> {
public:
    virtual bool IsDrivingAVehicle() const = 0;
    // The vehicle offered, entered or last left; none before one.
    virtual IQuestVehicle* LastVehicle() const = 0;
    virtual engine::Vector3 GetPlayerPosition() const = 0;
    // The hero is a transforming one.
    virtual bool HeroIsTransformer() const = 0;
    // The hero's body, or the body of the vehicle he drives.
    virtual bool IsHeroBody(const engine::GameObject& object) const = 0;
    // False when there is no hero to move.
    virtual bool TeleportPlayerToPosition(const engine::Vector3& position, const engine::Quaternion& rotation) = 0;
    // The vehicle is removed once the hero has left it (unless he is a transformer).
    virtual void TakeVehicleAway(IQuestVehicle& vehicle) = 0;

protected:
    ~IQuestHero() = default;
};

} // namespace Game::GlobalComponent::Qwest
