#pragma once

#include "src/core/PerRun.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"

namespace Game::Traffic {

// A trigger volume where transformer cars come every second while the player stands in it.
class FastSpawnArea : public engine::Component {
public:
    static constexpr float dt = 1.0f; // how long after the last stay the player still counts as inside

    bool DebugLog = false;

    // The player stayed in a volume within the last second.
    static bool PlayerInArea();

    void OnTriggerStay(engine::Collider& other) override;

    static void Declare(engine::Declaration<FastSpawnArea>& d);

private:
    // Game time of the player's last stay in any volume; 0 until he stood in one this run.
    static inline PerRun<float> lastTimeTriggerStay{0.0f};
};

} // namespace Game::Traffic
