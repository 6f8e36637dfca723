#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Runtime;

// The physics engine module: owns the simulation of one runtime. It is made on first use (the first enabled
// collider or body, or the first query) and added to the runtime's systems; a game may add it itself first.
// Each fixed step it pushes moved static and kinematic colliders (and dynamic bodies whose transform was set
// by hand) into the simulation, steps it, writes dynamic bodies back to their transforms and delivers the
// trigger and collision callbacks. Settings come from assets/Settings/Physics.json and the layer names from
// assets/Settings/Layers.json.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current runtime, made and added when missing.
    static PhysicsWorld& Current();
    // The world of the current runtime if one exists.
    static PhysicsWorld* Find();

    // The phases it joins when added: it simulates in each fixed step.
    static constexpr std::initializer_list<FramePhase> Phases = {FramePhase::FixedStep};
    void RunPhase(FramePhase phase) override;
    // One step of `dt` seconds: simulate and deliver the contact callbacks.
    void FixedStep(float dt);

    struct QueryFilter {
        int layerMask = Physics::DefaultRaycastLayers;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter, RaycastHit* hit);
    // Nearest hits first, at most results.size(); returns the count. All hits go to `all` when it is given.
    int RaycastMany(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                    std::span<RaycastHit> results, std::vector<RaycastHit>* all);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, QueryFilter filter,
                    RaycastHit* hit);
    int SphereCastMany(const Vector3& origin, float radius, const Vector3& direction, float maxDistance, QueryFilter filter,
                       std::span<RaycastHit> results, std::vector<RaycastHit>* all);
    struct Volume {
        enum class Kind { Sphere, Box, Capsule } kind = Kind::Sphere;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents; // box
        float radius = 0.0f; // sphere, capsule
        float halfHeight = 0.0f; // capsule: half the distance between the end centres, along rotation's y
    };
    // Colliders overlapping the volume: into `results` (returns the count, stops when full) and into `all`.
    int Overlap(const Volume& volume, QueryFilter filter, std::span<Collider*> results, std::vector<Collider*>* all);

    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }
    Vector3 Gravity() const;
    void SetGravity(const Vector3& value);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Pushes transforms of static and kinematic colliders and of hand-moved bodies into the simulation.
    void SyncTransforms();

    // --- used by colliders and bodies ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    Bounds ColliderBounds(const Collider& collider) const;
    Vector3 ColliderClosestPoint(const Collider& collider, const Vector3& position) const;
    bool ColliderRaycast(const Collider& collider, const Vector3& origin, const Vector3& direction, float maxDistance,
                         RaycastHit& hit) const;

private:
    struct Impl;
    void LoadSettings();
    std::unique_ptr<Impl> impl;
    bool queriesHitTriggers = true;
};

} // namespace engine
