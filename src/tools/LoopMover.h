#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Game::Tools {

// Walks its object round a closed loop of waypoints at a steady speed, facing where it goes. A stand-in
// target for camera demos.
class LoopMover : public engine::Component {
public:
    std::vector<engine::Vector3> Waypoints;
    float Speed = 3.0f;
    // Degrees per second the facing turns towards the path.
    float TurnSpeed = 360.0f;

    void Update() override;

    static void Declare(engine::Declaration<LoopMover>& d);

private:
    std::size_t next = 0;
};

} // namespace Game::Tools
