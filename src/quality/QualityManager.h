#pragma once

namespace Game::Audio {

// The stored quality settings that gameplay reads.
class QualityManager {
public:
    // The pedestrian limit the player chose; 5 when never set.
    static int CountPedestrians();
};

} // namespace Game::Audio
