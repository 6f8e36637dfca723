#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"

#include <vector>

namespace Game::Character {

// How many cameras of the rig are in use and how the overall view distance is split among them.
class MultiCamerasConfig : public engine::Asset {
public:
    int CamerasNumber = 1;
    // Entry k: the share of the overall far distance that camera number k + 1 covers.
    std::vector<float> camerasFarClipPlans;

    // The share of camera number `cameraNumber` (1-based); 0 with an error log outside the table.
    float GetFarClipPlan(int cameraNumber) const;

    static void Declare(engine::Declaration<MultiCamerasConfig>& d);
};

} // namespace Game::Character
