#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <vector>

namespace engine {

class Collider;
class GameObject;

// Whether a query reports trigger colliders: UseGlobal follows Physics::QueriesHitTriggers() (true by default).
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Scene queries and world settings of the current runtime's physics world (made on first use).
//
// Defaults: casts and checks test every layer but "Ignore Raycast" (DefaultRaycastLayers); overlaps test all
// layers. Triggers are reported by default. Ray and shape casts that return several hits sort them by distance
// and report each collider once. Queries see colliders as of the last physics step plus those enabled since;
// after moving static colliders by hand, SyncTransforms() makes queries see the new poses at once.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = Mathf::Infinity;

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& value);
    // The collision matrix between layers (from assets/Settings/Physics.json, changeable at run time).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void SyncTransforms();
    // Makes now what the colliders and bodies of `copy` (a pool's copy, not in the world) take as they join, so
    // taking it in play, also at a new peak of copies taken, allocates nothing for them.
    static void MakeRoomFor(const GameObject& copy);

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Replaces the contents of `hits` with what RaycastAll returns; once the list has grown to the number of
    // hits, a call allocates nothing.
    static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Fills `results` with the nearest hits (at most its size), sorted; returns how many. Allocates nothing.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = Infinity,
                               int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                               float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps a sphere; colliders the sphere overlaps at its start are not reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Replaces the contents of `hits` with what SphereCastAll returns, in the list's own capacity.
    static void SphereCastAll(const Ray& ray, float radius, std::vector<RaycastHit>& hits, float maxDistance = Infinity,
                              int layerMask = DefaultRaycastLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(const Ray& ray, float radius, std::span<RaycastHit> results, float maxDistance = Infinity,
                                  int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its end spheres, swept like the sphere above.
    static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                            float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                  const Vector3& direction, float maxDistance = Infinity,
                                                  int layerMask = DefaultRaycastLayers,
                                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Colliders overlapping the volume, in no particular order.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Replaces the contents of `results` with what OverlapSphere returns, in the list's own capacity.
    static void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, int layerMask = AllLayers,
                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quaternion::Identity(), int layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapBoxNonAlloc(const Vector3& center, const Vector3& halfExtents, std::span<Collider*> results,
                                  const Quaternion& orientation = Quaternion::Identity(), int layerMask = AllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                                 int layerMask = AllLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius, std::span<Collider*> results,
                                      int layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& center, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation = Quaternion::Identity(),
                         int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(const Vector3& point0, const Vector3& point1, float radius, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The direction and distance that move `a`, placed at positionA/rotationA, out of `b` placed at its pose given
    // (poses of the colliders' transforms); false when they do not overlap. Both must be enabled.
    static bool ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA, const Collider& b,
                                   const Vector3& positionB, const Quaternion& rotationB, Vector3& direction, float& distance);

    // Makes the two colliders pass through each other (or not again), whichever order they are named in;
    // contacts between them end at once. Kept while both live.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // Delivers a trigger enter by hand (a guard that saw a fast body pass through the trigger between two
    // steps): both sides hear it as the pair's enter, unless the pair is in already. The pair then stays while
    // the two overlap and exits once, at the first step in which they do not.
    static void DeliverTriggerEnter(Collider& trigger, Collider& other);
};

} // namespace engine
