#pragma once

#include "src/traffic/PrefabDistribution.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Traffic {

// A marker placed in the city: the pedestrians of its district, shared with the sectors around it.
class CivilianWeightObject : public engine::Component {
public:
    bool IsDebug = false;
    PrefabDistribution Distribution;

    static void Declare(engine::Declaration<CivilianWeightObject>& d);
};

} // namespace Game::Traffic
