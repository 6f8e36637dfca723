#pragma once

#include "src/camera/config/ConfigTable.h"

#include <vector>

namespace Game::Character::Config {

// Where the defaults of the two cameras that trail a moving target (the vehicle and the fly camera) part ways.
struct TrailConfigLimits {
    float MaxDistance;
    // The vehicle camera's starting pitch is a setting of its own; the fly camera has none.
    bool HasDefaultYRotation;
    float MaxAutoTurnAcceleration;
};

// The default rows of a trailing camera's settings, in the order its file lists them.
std::vector<ConfigTable::Row> TrailConfigRows(const TrailConfigLimits& limits);

} // namespace Game::Character::Config
