#pragma once

// Internal to the physics module: the Bullet world behind a PhysicsWorld and what colliders, bodies and the
// Physics queries ask of it. Game code goes through Physics, Collider and Rigidbody instead.

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/Broadphase.h"
#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/internal/ColliderShapes.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/StillTree.h"

#include <array>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class WheelCollider;

namespace detail {

// Decides which pairs the simulation looks at: layers by the collision matrix; only pairs where a body is
// involved; solid pairs only when one side is simulated; never a body against its own parts.
struct PairFilter final : btOverlapFilterCallback {
    const std::array<std::uint32_t, 32>* ignore = nullptr;
    const Simulation* simulation = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// A collider pair a trigger sphere holds whole, trigger first: found in place of its contact points.
struct EnclosedPair {
    Collider* trigger;
    Collider* other;
};

// The narrow phase, except for trigger pairs that nobody hears (what Bullet would find there goes nowhere: a
// trigger pushes nothing) and pairs where a trigger sphere holds the other object's whole bounding box: every
// part of that object is inside, which is all the pair's contact points would tell, so the parts are listed
// for the contact tracker instead (an NPC's sight holds most of a crowd).
class Dispatcher final : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* configuration);
    // The pairs listed in the last step.
    std::span<const EnclosedPair> Enclosed() const { return enclosed; }
    void ClearEnclosed() { enclosed.clear(); }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    // A trigger's pair where no component on either side hears trigger callbacks.
    static bool Unheard(const btCollisionObject& a, const btCollisionObject& b);
    // Lists the parts of `other` that `trigger` holds; false when the sphere does not hold its whole box.
    bool ListEnclosed(const btCollisionObject& trigger, const btCollisionObject& other, const btBroadphaseProxy& otherProxy);

    std::vector<EnclosedPair> enclosed;
};

class Simulation {
public:
    Simulation();
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Pushes what moved, steps by dt, writes dynamic bodies back and delivers the contact callbacks.
    void Step(float dt);
    // Pushes transforms of static and kinematic colliders and of hand-moved bodies into the simulation.
    void SyncTransforms();

    // Interpolated bodies: before the frame's steps their transforms go back to the stepped pose (unless moved
    // by hand meanwhile), after them they show the blend `fraction` of the way from the step before the last to
    // the last one.
    void ShowSteppedPoses();
    void ShowBlendedPoses(float fraction);
    // Lists or unlists the body among the interpolated ones by its setting.
    void TrackInterpolation(Rigidbody& body);

    struct QueryFilter {
        int layerMask = Physics::DefaultRaycastLayers;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    };
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter, RaycastHit* hit);
    // Nearest hits first, at most results.size(); returns the count. All hits go to `all` when it is given.
    int RaycastMany(const Vector3& origin, const Vector3& direction, float maxDistance, QueryFilter filter,
                    std::span<RaycastHit> results, std::vector<RaycastHit>* all);
    struct Volume {
        enum class Kind { Sphere, Box, Capsule } kind = Kind::Sphere;
        Vector3 center;
        Quaternion rotation;
        Vector3 halfExtents; // box
        float radius = 0.0f; // sphere, capsule
        float halfHeight = 0.0f; // capsule: half the distance between the end centres, along rotation's y
    };
    // Sweeps the volume; the nearest hit into `hit`, or the nearest hits into `results` (sorted, returns the
    // count) and all of them into `all`. Colliders the volume overlaps at its start, and those of `exclude`,
    // are not reported.
    int Cast(const Volume& volume, const Vector3& direction, float maxDistance, QueryFilter filter, RaycastHit* hit,
             std::span<RaycastHit> results, std::vector<RaycastHit>* all, const Rigidbody* exclude = nullptr);
    // Colliders overlapping the volume: into `results` (returns the count, stops when full) and into `all`.
    int Overlap(const Volume& volume, QueryFilter filter, std::span<Collider*> results, std::vector<Collider*>* all);
    // Sweeps the body's solid colliders; what its layer does not collide with is not reported.
    bool SweepBody(const Rigidbody& body, const Vector3& direction, float maxDistance, QueryTriggerInteraction triggers,
                   RaycastHit& hit);
    bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                            const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance);

    void IgnoreCollision(Collider& a, Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    // A trigger enter delivered by hand; the pair then counts as entered until its exit.
    void DeliverTriggerEnter(Collider& trigger, Collider& other);

    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }
    Vector3 Gravity() const;
    void SetGravity(const Vector3& value);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // Bindings made ahead for colliders and bodies to come, so a new peak of them joining builds in place.
    void MakeSpares(std::size_t colliders, std::size_t bodies);
    // After `moved` changed parent: the colliders below it whose body is no longer the one they move with
    // (a brain taken from its pool, then parented to its NPC) are placed again, as if enabled there.
    void ParentChanged(Transform& moved, Transform* oldParent);
    // After the collider's shape, trigger flag or material changed.
    void RebuildCollider(Collider& collider);
    // The collider's or body's pairs are found again through the filters (after a layer change).
    void Refilter(Collider& collider);
    // After the collider's excluded layers changed.
    void ExclusionsChanged(Collider& collider);
    void Refilter(Rigidbody& body);
    // The layers of a body's object and of its colliders' objects, a bit each.
    static std::uint32_t LayersHeld(const BodyBinding& body);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // Remade at the next push; `reframe` takes its frame anew where the bodies stand then.
    void RebuildJoint(Joint& joint, bool reframe);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    int WheelCount(const Rigidbody& body) const;
    float JointAngle(const Joint& joint);
    float JointAngularVelocity(const Joint& joint);
    Vector3 JointForce(const Joint& joint, bool torque) const;
    Bounds ColliderBounds(const Collider& collider) const;
    Vector3 ColliderClosestPoint(const Collider& collider, const Vector3& position) const;
    bool ColliderRaycast(const Collider& collider, const Vector3& origin, const Vector3& direction, float maxDistance,
                         RaycastHit& hit) const;

    // From the bindings: pushed in the next push.
    void QueueCollider(Collider& collider) { movedColliders.push_back(&collider); }
    void QueueBody(Rigidbody& body) { movedBodies.push_back(&body); }
    // Steps taken so far.
    std::uint64_t Steps() const { return steps; }

private:
    struct ColliderPair {
        const Collider* a;
        const Collider* b;
        bool operator==(const ColliderPair&) const = default;
    };
    static ColliderPair PairOf(const Collider* a, const Collider* b) { return a < b ? ColliderPair{a, b} : ColliderPair{b, a}; }
    struct ColliderPairHash {
        std::size_t operator()(const ColliderPair& p) const;
    };
    friend struct PairFilter;
    friend class Dispatcher;
    bool Ignores(const Collider* a, const Collider* b) const;
    // Bullet asks this about the parts of compound shapes, which the pair filter cannot tell apart.
    static bool PartsMayCollide(const btCollisionShape* a, const btCollisionShape* b);
    void Reinsert(btCollisionObject& object);
    // An own object joins or leaves the world; see Simulation.cpp for where static ones go.
    void InsertObject(btCollisionObject& object, int group, int mask);
    void RemoveObject(btCollisionObject& object);
    void LoadSettings();
    void OptimizeIfNeeded();
    void OptimizeSettled();
    // The body a collider on `t` moves with: the first Rigidbody on it or above, when enabled; null when static.
    static Rigidbody* BodyAt(const Transform* t);
    Rigidbody* BodyFor(const Collider& collider) const;
    void BuildShape(Collider& collider);
    void ShapeReplaced(ColliderBinding& binding);
    bool TakePose(Collider& collider);
    void SetUpOwnObject(Collider& collider, Rigidbody* body);
    void MakeOwnObject(Collider& collider, Rigidbody* body);
    void DropOwnObject(Collider& collider);
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    // Builds the body from its parts and settings; `partsChanged` when its colliders or their shapes did.
    void BuildBody(Rigidbody& body, bool partsChanged);
    void PushCollider(Collider& collider);
    void PushBody(Rigidbody& body);
    // An interpolated body's transform back from its blend to the stepped pose.
    void ShowStepped(Rigidbody& body);
    void PushTransforms();
    // The nesting depths of the bodies at and below `top`.
    void UpdateDepths(GameObject& top);
    // A fresh binding, made in the storage of one that left when there is one (with its lists' capacity).
    std::unique_ptr<ColliderBinding> NewBinding(Collider& collider);
    std::unique_ptr<BodyBinding> NewBinding(Rigidbody& body);
    void BindWheel(WheelCollider& wheel);
    void UpdateWheels(float dt);
    void BuildPendingJoints();
    bool BuildJoint(Joint& joint);
    void UnbuildJoint(Joint& joint);
    // The joints built on the body are remade at the next push.
    void RebuildJointsOn(BodyBinding& body);
    void BreakJoints();
    void InsertWaiting();
    // Finds the pairs of the bodies' objects with the still objects of ids firstId..lastId, put into the tree of
    // still objects without a search of their own.
    void PairBodiesWith(int firstId, int lastId);
    void SleepMovedStatics();
    void PrepareBodies(float dt);
    void WriteBack();

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    std::array<std::uint32_t, 32> ignore{};
    Broadphase broadphase{ignore};
    StillTree stillTree{broadphase};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    std::vector<Collider*> own;     // colliders with their own collision object
    std::vector<Rigidbody*> bodies; // enabled bodies
    std::vector<btRigidBody*> bulletBodies; // theirs, at the same places: the loops over all bodies read these first
    std::vector<Collider*> movedColliders; // own objects whose transform changed since the last push
    std::vector<Rigidbody*> movedBodies;   // bodies moved by hand since the last push
    std::vector<Rigidbody*> interpolated;  // bodies whose transforms show blended poses between steps
    std::vector<Collider*> awakeStatics;   // static objects moved this step, asleep again after it
    std::vector<Collider*> waiting;        // own objects not yet in the Bullet world
    std::vector<btCollisionObject*> stillWaiting, bodyWaiting; // scratch: the waiting objects, without and with a body
    std::vector<btCollisionObject*> stillSetApart;             // scratch: those among them for trees of their own
    std::vector<Rigidbody*> nested;        // bodies below other bodies, by depth: written back after those
    std::vector<WheelCollider*> wheels;    // enabled wheel colliders
    std::vector<Joint*> joints;            // enabled joints
    std::vector<Joint*> pendingJoints;     // waiting for their bodies, or remade at the next push
    ContactTracker contacts;
    // Bindings of colliders, bodies and joints that left the world, for the next to join: a pooled car's parts
    // come and go with every take and return. Room for SpareRoom of each is made with the world, and for as many
    // bodies and joints (twenty ragdolls have 220 of each).
    static constexpr std::size_t SpareRoom = 512;
    std::vector<std::unique_ptr<ColliderBinding>> spareColliderBindings;
    std::vector<std::unique_ptr<BodyBinding>> spareBodyBindings;
    std::vector<std::unique_ptr<JointBinding>> spareJointBindings; // a ragdoll's joints at every knock-down
    // Their shapes and own objects, remade in place for the next (a traffic light's stop box at every red).
    ShapeStore shapes;
    std::vector<std::unique_ptr<btCollisionObject>> spareObjects;
    // Scratch lists of a body's parts as it joins or leaves (nothing it calls joins or leaves another body),
    // with room for ScratchRoom each made with the world.
    static constexpr std::size_t ScratchRoom = 128;
    std::vector<Collider*> partsFound;
    std::vector<Rigidbody*> bodiesFound;
    std::vector<WheelCollider*> wheelsFound;
    std::vector<Joint*> jointsFound;
    std::unordered_set<ColliderPair, ColliderPairHash> ignoredPairs;
    btEmptyShape emptyShape;
    int insertedSinceOptimize = 0;
    int stepsToSettledOptimize = 0; // counts down to rebalancing the tree of still objects
    bool queriesHitTriggers = true;
    std::uint64_t steps = 0;
};

// The simulation of the current runtime's physics world, made with the world when missing.
Simulation& CurrentSimulation();
// The simulation of the current runtime's physics world if one exists.
Simulation* FindSimulation();

} // namespace detail
} // namespace engine
