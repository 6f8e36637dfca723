#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavigationWorld;

ENGINE_ENUM(NavigationObstacleShape, Box, Capsule);

// Something in the way of agents that is not part of the baked mesh (a parked car). With carving on it cuts
// its shape (widened by the agents' radius) out of the mesh while enabled; the tiles it touches are rebuilt
// at the next navigation step after it is enabled, disabled, moved past the threshold or destroyed. With
// carveOnlyStationary a moving obstacle cuts nothing until it has stood still for carvingTimeToStationary.
// A capsule stands upright: its radius is half of size.x and its height size.y.
class NavigationObstacle final : public Component {
public:
    NavigationObstacle();
    ~NavigationObstacle() override;

    NavigationObstacleShape shape = NavigationObstacleShape::Box;
    Vector3 center;
    Vector3 size = Vector3::One();
    bool carving = false;
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;
    float carvingTimeToStationary = 0.5f;

    // Whether the obstacle's cut is in the mesh now.
    bool IsCarved() const { return carved != 0; }

    void OnEnable() override;
    void OnDisable() override;

    static void Declare(Declaration<NavigationObstacle>& d);

private:
    friend class NavigationWorld;

    unsigned int carved = 0; // the tile cache's obstacle, 0 when none
    Vector3 carvedCenter;
    float carvedYaw = 0.0f;
    Vector3 lastCenter;
    float lastYaw = 0.0f;
    float stillTime = 0.0f;
    NavigationWorld* world = nullptr;
};

} // namespace engine
