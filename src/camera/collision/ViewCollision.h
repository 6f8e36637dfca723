#pragma once

#include "src/camera/collision/CollisionClass.h"

#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {
class Collider;
}
namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::Collision {

class CameraCollision;

// One way of finding how far behind its target the camera may stand.
class ViewCollision {
public:
    explicit ViewCollision(CameraCollision& owner);
    virtual ~ViewCollision() = default;
    ViewCollision(const ViewCollision&) = delete;
    ViewCollision& operator=(const ViewCollision&) = delete;

    // The clear camera distance, in ["MinDistance", distance], for a camera looking along cameraDir at
    // cameraTarget from `distance`.
    virtual float Process(const engine::Vector3& cameraTarget, const engine::Vector3& cameraDir, float distance) = 0;

    static CollisionClass GetCollisionClass(const engine::Collider& collider, const std::string& ignoreTag,
                                            const std::string& transparentTag,
                                            std::optional<std::int32_t> currentModeType);
    void UpdateTransparency(const engine::Collider& collider) const;

protected:
    Config::CollisionConfig& Configuration() const;
    float ConfigFloat(const char* key) const;
    // Sorts `hits` by distance; the nearest blocking hit minus standOff is the answer, every transparent one
    // is faded; the answer is clamped to ["MinDistance", distance].
    float Resolve(std::span<engine::RaycastHit> hits, float standOff, float distance) const;

    CameraCollision& owner;
};

} // namespace Game::Character::Collision
