#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;

// Internal to the physics world: turns the simulation's contact manifolds into enter, stay and exit callbacks
// for trigger and collision pairs, and delivers exits at once when a collider leaves the world.
class ContactTracker {
public:
    // Reads the manifolds after a step and delivers the callbacks of this step.
    void Update(btDispatcher& dispatcher);
    // Delivers exit for every pair `collider` is in and forgets them.
    void Forget(Collider& collider);

private:
    struct Key {
        Collider* a;
        Collider* b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        std::vector<ContactPoint> contacts; // as seen by a
        Vector3 impulseOnA;
    };
    using PairMap = std::unordered_map<Key, Pair, KeyHash>;

    void Collect(btDispatcher& dispatcher, PairMap& into) const;
    static void Deliver(const Pair& pair, int phase);
    static Vector3 VelocityBefore(const Collider& collider);
    static Collision MakeCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts,
                                   const Vector3& impulse, bool flip);

    PairMap pairs;
};

} // namespace engine
