#pragma once

#include "engine/math/Vector3.h"

namespace Game::Character::Utils {

enum class ObstacleType { None = 0, ObstacleLow = 1, ObstacleMedium = 2, ObstacleHigh = 3 };

// An obstacle in front of a character; all zero when there is none.
struct Obstacle {
    ObstacleType Type = ObstacleType::None;
    engine::Vector3 WallPoint;  // on top of the obstacle, where the downward ray landed
    engine::Vector3 WallNormal; // of the wall face
    float Height = 0.0f;        // from the downward ray's start to the top
    float Distance = 0.0f;      // from the first ray's start to the wall face
};

// Measures an obstacle with rays: a wall face ahead, then its top from above.
class ObstacleHelper {
public:
    static Obstacle FindObstacle(const engine::Vector3& pos, const engine::Vector3& dir, float maxDistance,
                                 float maxHeight, int layerMask);
    // How tall the obstacle standing on `ground` with its top at `wall` is; None without 2 m of room above it.
    static ObstacleType GetType(const engine::Vector3& ground, const engine::Vector3& wall);

    static constexpr float MaxWallUpDot = 0.2f;
    static constexpr float RoomAbove = 2.0f;
};

} // namespace Game::Character::Utils
