#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Game::Traffic {

// The component T on one of the vehicle's own children, where the traffic manager seats a car's driver and its
// model: found without walking the whole car (wheels, lights, the seated model's bones), which clearing the
// traffic does for every car. The seated ones are the car's last children, so the search starts from the last.
// Inactive children count when `includeInactive`.
template <typename T>
T* SeatedIn(const engine::GameObject& vehicle, bool includeInactive = false)
{
    if (!includeInactive && !vehicle.ActiveInHierarchy())
        return nullptr;
    const std::vector<engine::Transform*>& children = vehicle.transform().Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        const engine::GameObject& seat = (*child)->gameObject();
        if (includeInactive || seat.ActiveInHierarchy())
            if (T* found = seat.GetComponent<T>())
                return found;
    }
    return nullptr;
}

} // namespace Game::Traffic
