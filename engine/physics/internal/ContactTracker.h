#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
class Component;
namespace detail {
struct EnclosedPair;
}

// Internal to the physics world: turns the simulation's contact manifolds into enter, stay and exit callbacks
// for trigger and collision pairs, and delivers exits at once when a collider leaves the world. Pairs and the
// buffers of a step are kept between steps, and ended pairs are reused, so contacts allocate nothing once the
// buffers have grown; a component hears only the callbacks its type defines, and pairs that no component on
// either side hears are not kept.
class ContactTracker {
public:
    // Reads the manifolds after a step, and the trigger pairs found without them, and delivers the callbacks of
    // this step.
    void Update(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed);
    // Delivers exit for every pair `collider` is in and forgets them.
    void Forget(Collider& collider);
    // Enters the trigger pair now, unless it is in already; it then stays or exits as a pair found in a step.
    void DeliverEnter(Collider& trigger, Collider& other);

private:
    struct Key {
        Collider* a;
        Collider* b;
        bool operator==(const Key&) const = default;
    };
    // Each pair once, whichever side Bullet names first.
    static Key KeyOf(Collider* a, Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Pair {
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool entered = false;      // enter went out; stays follow
        std::uint64_t seenStep = 0; // the last step with contacts
        std::vector<ContactPoint> contacts; // as seen by a, in the last step with contacts
        Vector3 impulseOnA;
    };
    using PairMap = std::unordered_map<Key, Pair, KeyHash>;
    struct Event {
        Key key;
        int phase;
    };

    void Collect(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed);
    // The pair of the two this step, or null when no component of either side hears it.
    Pair* Track(Collider* a, Collider* b);
    Pair& Touch(const Key& key);
    // Takes the pair out of the map and its colliders' partner lists; the node goes back with Recycle.
    PairMap::node_type Extract(PairMap::iterator it);
    void Recycle(PairMap::node_type node);
    void Deliver(const Pair& pair, int phase);
    template <typename Call>
    void Send(Collider& receiver, int callback, const Call& call);
    static Vector3 VelocityBefore(const Collider& collider);
    // Its collision object sleeps (static objects always do, unless moved this step).
    static bool Asleep(const Collider& collider);
    static void FillCollision(Collision& into, Collider& self, Collider& other, const Pair& pair, bool flip);

    PairMap pairs;
    // Nodes of ended pairs, contact lists and all, for the next pairs: bodies that keep touching and parting
    // (a ragdoll's bones on the ground) allocate nothing.
    std::vector<PairMap::node_type> spareNodes;
    // The pairs a leaving collider was in while their exits go out; nested leaves add theirs after them.
    std::vector<PairMap::node_type> leaving;
    std::uint64_t step = 0;
    std::vector<Event> events;               // of the current step
    std::vector<Ref<Component>> receivers;   // of the callbacks being delivered, nested deliveries after them
    std::deque<Collision> collisions;        // two per nested delivery, their contact lists reused
    std::size_t depth = 0;
};

} // namespace engine
