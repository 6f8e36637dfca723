#pragma once

namespace Game::GlobalComponent::Qwest {

// Anything that can be hurt and killed, as the quests see it in their marks and kill events. Every damageable
// entity answers.
class IQuestDamageable {
public:
    // The damage of a vehicle: a massacre counts people, not the vehicles wrecked on the way.
    virtual bool IsVehicle() const = 0;

protected:
    ~IQuestDamageable() = default;
};

} // namespace Game::GlobalComponent::Qwest
