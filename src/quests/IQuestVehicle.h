#pragma once

#include "engine/math/Vector3.h"
#include "src/core/VehicleList.h"
#include "src/core/VehicleType.h"

namespace Game::GlobalComponent::Qwest {

// A vehicle as the quests see it in their events, marks and tasks: which model and kind it is, and where its
// body stands. The drivable vehicles answer.
class IQuestVehicle {
public:
    // The model of its specific set-up; None without one.
    virtual Vehicle::VehicleList QuestModel() const = 0;
    virtual Vehicle::VehicleType GetVehicleType() const = 0;
    // Its main body's position, else its own.
    virtual engine::Vector3 BodyPosition() const = 0;

protected:
    ~IQuestVehicle() = default;
};

} // namespace Game::GlobalComponent::Qwest
