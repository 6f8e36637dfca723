#pragma once

#include "src/core/CurrentProvider.h"
#include "src/traffic/RoadMapIndex.h"

namespace Game::Traffic {

class RoadMap;

// Who takes the vehicle road map once the traffic manager has indexed it: the GPS, in a subsystem above,
// which sets itself as the current receiver when it wakes.
class IRoadMapReceiver : public CurrentProvider<IRoadMapReceiver> {
public:
    // The points by sector, as the traffic manager indexed them, and the map they belong to.
    virtual void Init(const std::map<int, RoadMapIndex::Points>& sectorToRoadMapPoints, RoadMap& map) = 0;

protected:
    ~IRoadMapReceiver() = default;
};

} // namespace Game::Traffic
