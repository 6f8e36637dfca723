#pragma once

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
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
// ended pairs are reused, so contacts allocate nothing once the store has grown to its busiest step (it is made
// with room for a big fight's pairs and grows a block of slots at a time past that, and each collider's pairs
// are chained through the slots, so a collider meeting more partners than ever grows nothing); a component
// hears only the callbacks its type defines, and pairs that no component on either side hears are not kept.
class ContactTracker {
public:
    // A hundred NPCs fighting hold about 6,000 pairs, their sights' with one another's parts: room for these is
    // made with the world rather than in the fight's frames (about 3 MB).
    static constexpr std::uint32_t InitialPairs = 8192;

    ContactTracker();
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
        // Room for `pairs` keys before the table grows.
        void Reserve(std::size_t pairs);

    private:
        struct Entry {
            Key key; // a null first collider: empty
            std::uint32_t slot = NoSlot;
        };
        std::size_t Home(const Key& key) const;
        void Rehash(std::size_t size);
        std::vector<Entry> entries;
        std::size_t count = 0;
    };
    // A pair's contact points, in place: they are those of its one manifold (a body's parts are pairs of their
    // own), which holds at most Bullet's four, so no slot grows a list at its first collision.
    class Points {
    public:
        static constexpr std::size_t Room = 4;
        void Add(const ContactPoint& point)
        {
            if (count < Room)
                room[count++] = point;
        }
        void Clear() { count = 0; }
        std::span<const ContactPoint> View() const { return {room.data(), count}; }

    private:
        std::array<ContactPoint, Room> room;
        std::size_t count = 0;
    };
    struct Pair {
        Key key;                    // null while the slot is free or its pair is ending
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        bool entered = false;      // enter went out; stays follow
        std::uint64_t seenStep = 0; // the last step with contacts
        Points contacts;            // as seen by a, in the last step with contacts
        Vector3 impulseOnA;
        // The chains of the pairs of key.a (0) and of key.b (1), while the pair is in the index.
        std::uint32_t next[2] = {NoSlot, NoSlot};
        std::uint32_t previous[2] = {NoSlot, NoSlot};
    };
    // Pairs in blocks that never move: callbacks may start pairs while others are delivered, and a block holds
    // many, so the store seldom grows.
    class SlotStore {
    public:
        static constexpr std::uint32_t PerBlock = 256;
        Pair& operator[](std::uint32_t slot) { return blocks[slot / PerBlock][slot % PerBlock]; }
        const Pair& operator[](std::uint32_t slot) const { return blocks[slot / PerBlock][slot % PerBlock]; }
        std::uint32_t size() const { return count; }
        std::size_t Capacity() const { return blocks.size() * PerBlock; }
        // Blocks for at least `count` slots.
        void Reserve(std::size_t count);
        // A slot after the last, in a new block when the last is full.
        std::uint32_t Add();

    private:
        std::vector<std::unique_ptr<Pair[]>> blocks;
        std::uint32_t count = 0;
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
    // Takes the pair out of the index and its colliders' chains; its slot is freed with Recycle.
    void Extract(std::uint32_t slot);
    // Puts the pair at the head of both its colliders' chains, or takes it out of them.
    void Link(std::uint32_t slot);
    void Unlink(std::uint32_t slot);
    // A slot for a new pair: a free one, else a new one; the step's lists have room for every slot.
    std::uint32_t NewSlot();
    void Recycle(std::uint32_t slot);
    void Deliver(const Pair& pair, int phase);
    template <typename Call>
    void Send(Collider& receiver, int callback, const Call& call);
    static Vector3 VelocityBefore(const Collider& collider);
    // Its collision object sleeps (static objects always do, unless moved this step).
    static bool Asleep(const Collider& collider);
    static void FillCollision(Collision& into, Collider& self, Collider& other, const Pair& pair, bool flip);

    // Free slots keep their contact lists' capacity for the next pairs.
    SlotStore slots;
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
