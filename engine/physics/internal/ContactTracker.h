#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
class Component;
namespace detail {
struct EnclosedPair;
}

// Internal to the physics world: turns the simulation's contact manifolds into enter, stay and exit callbacks
// for trigger and collision pairs, and delivers exits at once when a collider leaves the world. Pairs live in
// numbered slots found through a flat index, the buffers of a step are kept between steps, and the slots of
// ended pairs are reused, so contacts allocate nothing once the store has grown to its busiest step; a component
// hears only the callbacks its type defines, and pairs that no component on either side hears are not kept.
class ContactTracker {
public:
    // Reads the manifolds after a step, and the trigger pairs found without them, and delivers the callbacks of
    // this step.
    void Update(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed);
    // Delivers exit for every pair `collider` is in and forgets them.
    void Forget(Collider& collider);
    // Enters the trigger pair now, unless it is in already; it then stays or exits as a pair found in a step.
    void DeliverEnter(Collider& trigger, Collider& other);
    // The bits of an object's contact callbacks (`GameObject::ContactCallbacks`) that trigger pairs are heard by.
    static constexpr std::uint8_t TriggerCallbacks = 0b000111;

private:
    struct Key {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool operator==(const Key&) const = default;
    };
    // Each pair once, whichever side Bullet names first.
    static Key KeyOf(Collider* a, Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }
    static constexpr std::uint32_t NoSlot = ~0u;
    // The slot of each pair by its key: open addressing over a power-of-two table kept at most half full; a
    // removal moves the entries after it back, so a lookup ends at the first empty entry.
    class PairIndex {
    public:
        std::uint32_t Find(const Key& key) const;
        void Insert(const Key& key, std::uint32_t slot); // the key is not in yet
        void Erase(const Key& key);

    private:
        struct Entry {
            Key key; // a null first collider: empty
            std::uint32_t slot = NoSlot;
        };
        std::size_t Home(const Key& key) const;
        void Grow();
        std::vector<Entry> entries;
        std::size_t count = 0;
    };
    struct Pair {
        Key key;                    // null while the slot is free or its pair is ending
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool entered = false;      // enter went out; stays follow
        std::uint64_t seenStep = 0; // the last step with contacts
        std::vector<ContactPoint> contacts; // as seen by a, in the last step with contacts
        Vector3 impulseOnA;
    };
    struct Event {
        Key key;
        std::uint32_t slot;
        int phase;
    };

    void Collect(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed);
    // The pair of the two this step, or null when no component of either side hears it.
    Pair* Track(Collider* a, Collider* b);
    Pair& Touch(const Key& key);
    // The slot of the event's pair if it is still in the store.
    std::uint32_t SlotOf(const Event& event) const;
    // Takes the pair out of the index and its colliders' partner lists; its slot is freed with Recycle.
    void Extract(std::uint32_t slot);
    void Recycle(std::uint32_t slot);
    void Deliver(const Pair& pair, int phase);
    template <typename Call>
    void Send(Collider& receiver, int callback, const Call& call);
    static Vector3 VelocityBefore(const Collider& collider);
    // Its collision object sleeps (static objects always do, unless moved this step).
    static bool Asleep(const Collider& collider);
    static void FillCollision(Collision& into, Collider& self, Collider& other, const Pair& pair, bool flip);

    // Callbacks may start pairs while others are delivered: a deque keeps the slots where they are. Free slots
    // keep their contact lists' capacity for the next pairs.
    std::deque<Pair> slots;
    std::vector<std::uint32_t> freeSlots;
    PairIndex index;
    // The slots of the pairs a leaving collider was in while their exits go out; nested leaves add theirs after.
    std::vector<std::uint32_t> leaving;
    std::uint64_t step = 0;
    std::vector<Event> events;               // of the current step
    std::vector<Ref<Component>> receivers;   // of the callbacks being delivered, nested deliveries after them
    std::deque<Collision> collisions;        // two per nested delivery, their contact lists reused
    std::size_t depth = 0;
};

} // namespace engine
