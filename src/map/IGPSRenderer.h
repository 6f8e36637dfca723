#pragma once

#include "engine/math/Vector3.h"

#include <vector>

namespace Game::MapStuff {

// What draws a GPS route on the map: a component on the route's renderer object.
class IGPSRenderer {
public:
    // The route from the target end (first) to the player end (last); null when there is none.
    virtual void SetPositions(const std::vector<engine::Vector3>* positions) = 0;

protected:
    ~IGPSRenderer() = default;
};

} // namespace Game::MapStuff
