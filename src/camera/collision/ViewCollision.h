#pragma once

#include "src/camera/collision/CollisionClass.h"

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Collider;
}
namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::Collision {

class CameraCollision;

// What a strategy found. `distance` is the camera distance kept in ["MinDistance", wanted]; `clear` is how far
// back the camera may stand before it meets the nearest blocking surface, never above `distance`: it falls
// below "MinDistance" only when a wall is nearer than that, where `distance` alone would put the camera in it.
struct ViewAnswer {
    float distance = 0.0f;
    float clear = 0.0f;
};

// One way of finding how far behind its target the camera may stand.
class ViewCollision {
public:
    // The room the camera keeps from a blocking surface nearer than "MinDistance": enough for the corners of
    // its near plane (0.07 that close) at the game's field of view.
    static constexpr float WallClearance = 0.1f;

    explicit ViewCollision(CameraCollision& owner);
    virtual ~ViewCollision() = default;
    ViewCollision(const ViewCollision&) = delete;
    ViewCollision& operator=(const ViewCollision&) = delete;

    // For a camera looking along cameraDir at cameraTarget from `distance`.
    virtual ViewAnswer Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance) = 0;

    static CollisionClass GetCollisionClass(const engine::Collider& collider, const std::string& ignoreTag,
                                            const std::string& transparentTag,
                                            std::optional<std::int32_t> currentModeType);
    void UpdateTransparency(const engine::Collider& collider) const;

protected:
    Config::CollisionConfig& Configuration() const;
    float ConfigFloat(const char* key) const;
    // Sorts `hits` by distance; the nearest blocking hit minus standOff is the answer, every transparent one
    // is faded; the answer is clamped to ["MinDistance", distance], and the clear distance keeps
    // WallClearance off that hit.
    ViewAnswer Resolve(std::span<engine::RaycastHit> hits, float standOff, float distance) const;

    CameraCollision& owner;
    // What the casts of a frame hit, with room made for HitRoom when the strategy is made: a ray through a
    // crowded street meets many triggers and props, and a frame's casts should grow nothing.
    static constexpr std::size_t HitRoom = 64;
    std::vector<engine::RaycastHit> hits;
};

} // namespace Game::Character::Collision
