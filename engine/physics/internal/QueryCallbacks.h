#pragma once

// Internal to the physics module: what the queries share with the wheels' rays and a collider's own ray test:
// which colliders a query may report, and the ray callback that meets boxes without the narrow phase.

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/internal/BulletBindings.h"

namespace engine::detail {

// Rays "without a limit" stop here; far beyond any level.
constexpr float LongestRay = 100000.0f;

inline ObjectInfo* InfoOf(const btCollisionObject* object) { return static_cast<ObjectInfo*>(object->getUserPointer()); }

// The collider behind a hit on `object`; `child` is the compound child index Bullet reports.
Collider* ColliderOf(const btCollisionObject* object, int child);

inline bool LayerInMask(int layer, int mask) { return ((mask >> (layer & 31)) & 1) != 0; }

// Shared by the query callbacks: which colliders a query may report.
struct QueryRules {
    int mask;
    bool triggers;
    const Rigidbody* exclude = nullptr; // a body whose own colliders are never reported
    bool PreFilter(const btBroadphaseProxy* proxy) const
    {
        const ObjectInfo* info = InfoOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!info || (exclude && info->body == exclude))
            return false;
        if (info->own) // most static geometry: decided without leaving the object's record
            return LayerInMask(info->layer, mask) && (triggers || !info->trigger);
        if (!info->collider)
            return true; // a body's compound: its parts are checked one by one
        return Accept(info->collider);
    }
    bool Accept(const Collider* c) const
    {
        return c && LayerInMask(c->gameObject().Layer(), mask) && (triggers || !c->IsTrigger());
    }
};

class HitSink;

struct RayCallback final : btCollisionWorld::RayResultCallback {
    // One piece of a ray: from `from` to `to`, which lie `offset` and `offset + length` along the whole ray.
    RayCallback(QueryRules rules, const btVector3& from, const btVector3& to, float offset, float length)
        : rules(rules), offset(offset), length(length), from(from), to(to)
    {
    }

    QueryRules rules;
    float offset; // distance of `from` along the whole ray
    float length;
    btVector3 from, to;
    RaycastHit* closest = nullptr; // closest-hit mode
    HitSink* sink = nullptr;       // many-hits mode

    // Boxes with an object of their own (most static geometry) are met here exactly and cheaply, without the
    // general convex cast of the narrow phase.
    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
    void Record(const btCollisionObject* object, Collider* c, float fraction, const btVector3& normal);
};

} // namespace engine::detail
