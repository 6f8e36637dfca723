#pragma once

#include "src/camera/collision/CollisionClass.h"
#include "src/camera/collision/CollisionHost.h"
#include "src/camera/collision/SimpleCollision.h"
#include "src/camera/collision/SphericalCollision.h"
#include "src/camera/collision/TargetCollision.h"
#include "src/camera/collision/VolumetricCollision.h"
#include "src/input/WaypointPicker.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class Collider;
class GameObject;
}
namespace Game::Character::Config {
class CollisionConfig;
}

namespace Game::Character::Collision {

// Keeps the followed character in view: how far the camera may stand behind its look point, and how far that
// point must be pulled toward the character's head, before geometry gets in the way. Lowers the near clip
// plane while the camera is very close. One per camera rig, beside its CollisionConfig.
class CameraCollision : public engine::Component, public Input::IWaypointPicker {
public:
    static constexpr float DistanceToSwitchNearClipPlanes = 2.0f;
    static constexpr float LowDistanceNearClipPlanes = 0.07f;

    // The rig's view collision, or none before it woke.
    static CameraCollision* Instance() { return instance.Get(); }

    // dir is the camera's forward, distance the wanted camera distance. collisionTarget is the clear fraction
    // 0..1 of the way from targetHead to cameraTarget; collisionDistance the clear camera distance.
    void ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                          const engine::Vector3& dir, float distance, float& collisionTarget, float& collisionDistance);
    // As above; clearDistance is how far back the camera may stand before it meets the nearest blocking
    // surface: collisionDistance, or less where a wall is nearer than "MinDistance".
    void ProcessCollision(const engine::Vector3& cameraTarget, const engine::Vector3& targetHead,
                          const engine::Vector3& dir, float distance, float& collisionTarget, float& collisionDistance,
                          float& clearDistance);
    // With the configured tags and the current camera mode.
    CollisionClass GetCollisionClass(const engine::Collider& collider) const;
    // Through the rig camera; a warning without one.
    bool PickWaypoint(const engine::Vector2& screenPoint, engine::Vector3& point) const override;

    float GetRaycastTolerance() const;
    float GetClipSpeed() const;
    float GetTargetClipSpeed() const;
    float GetReturnSpeed() const;
    float GetReturnTargetSpeed() const;
    float GetHeadOffset() const;

    bool IsEnabled() const { return enabled; }
    void Enable(bool status) { enabled = status; }
    // Selects a configuration mode, such as "Transformer".
    void SetCollisionConfig(const std::string& modeName);
    // The rig services: current camera mode, near clip plane, occluder fading.
    void SetHost(CollisionHost* value) { host = value; }

    Config::CollisionConfig& Configuration() const { return *config; }
    // Asks the host to fade `occluder` this frame.
    void UpdateTransparency(engine::GameObject& occluder) const;

    void Awake() override;
    void Start() override;

private:
    ViewCollision& CurrentStrategy();
    void ApplyNearClipPlane(float collisionDistance);

    static inline engine::Ref<CameraCollision> instance;

    engine::Ref<CollisionHost> host;
    engine::Ref<Config::CollisionConfig> config;
    std::unique_ptr<TargetCollision> targetCollision;
    std::unique_ptr<SimpleCollision> simpleCollision;
    std::unique_ptr<SphericalCollision> sphericalCollision;
    std::unique_ptr<VolumetricCollision> volumetricCollision;
    bool enabled = true;
    float standartNeapClipPlane = 0.0f;
    float cameraNearClipPlanes = 0.0f;
};

} // namespace Game::Character::Collision
