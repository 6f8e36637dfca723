#include "engine/physics/internal/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletBindings.h"
#include "engine/physics/internal/Simulation.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {
// Also the bit of the trigger callback; collision callbacks follow the three trigger ones.
enum Phase { Enter, Stay, Exit };
constexpr int CollisionCallbacks = 3;

Collider* ResolveCollider(const btCollisionObject* object, int childIndex)
{
    const auto* info = static_cast<const detail::ObjectInfo*>(object->getUserPointer());
    if (!info)
        return nullptr;
    if (info->collider)
        return info->collider;
    const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
    if (!compound->isCompound() || compound->getNumChildShapes() == 0)
        return nullptr;
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes())
        childIndex = 0;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Physics callbacks go to the components of the collider's object and, when the body sits on another object,
// of the body's object, while that object is active (enabled or not, as the data of a disabled component may
// still track what touches it).
struct Targets {
    explicit Targets(Collider& receiver) : objects{Ref<GameObject>(receiver.gameObject()), nullptr}
    {
        if (Rigidbody* body = receiver.AttachedRigidbody(); body && &body->gameObject() != &receiver.gameObject())
            objects[1] = Ref<GameObject>(body->gameObject());
    }
    Ref<GameObject> objects[2];
};

bool DefinesCallback(const Component& component, int callback)
{
    return (component.Type().contactCallbacks >> callback) & 1u;
}

// The callbacks that components of the receiver's targets define.
std::uint8_t HeardBy(const Collider& receiver)
{
    std::uint8_t bits = receiver.gameObject().ContactCallbacks();
    if (const Rigidbody* body = receiver.AttachedRigidbody())
        bits |= body->gameObject().ContactCallbacks();
    return bits;
}

// Bullet leaves the manifolds of two sleeping objects as they were (static objects sleep too).
bool BothAsleep(const btPersistentManifold& manifold)
{
    return !manifold.getBody0()->isActive() && !manifold.getBody1()->isActive();
}

// Bullet keeps a contact point that only went deeper along its normal: a body moved straight out through a
// volume's far side (up out of a flat zone) went on touching it until the broadphase, a share of its pairs a
// step, dropped the pair, and one back inside before that never left. A current point lies within the breaking
// distance of both objects (a kept one drifts sideways by no more than that), so when their bounds are apart by
// more than twice that distance every point is stale.
bool Parted(const btPersistentManifold& manifold)
{
    const btBroadphaseProxy* a = manifold.getBody0()->getBroadphaseHandle();
    const btBroadphaseProxy* b = manifold.getBody1()->getBroadphaseHandle();
    if (!a || !b)
        return false;
    const btScalar reach = 2.0f * manifold.getContactBreakingThreshold();
    for (int axis = 0; axis < 3; ++axis)
        if (a->m_aabbMin[axis] - b->m_aabbMax[axis] > reach || b->m_aabbMin[axis] - a->m_aabbMax[axis] > reach)
            return true;
    return false;
}

constexpr std::uint8_t CollisionCallbackBits = 0b111000;
} // namespace

bool ContactTracker::Asleep(const Collider& collider)
{
    const detail::ColliderBinding& b = *collider.binding;
    const btCollisionObject* object = b.object ? b.object.get() : b.body->binding->body.get();
    return !object->isActive();
}

Vector3 ContactTracker::VelocityBefore(const Collider& collider)
{
    const Rigidbody* body = collider.AttachedRigidbody();
    return body && body->binding ? body->binding->VelocityBefore() : Vector3::Zero();
}

void ContactTracker::FillCollision(Collision& into, Collider& self, Collider& other, const Pair& pair, bool flip)
{
    into.collider = &other;
    into.rigidbody = other.AttachedRigidbody();
    into.relativeVelocity = VelocityBefore(other) - VelocityBefore(self);
    into.impulse = flip ? -pair.impulseOnA : pair.impulseOnA;
    const std::span<const ContactPoint> points = pair.contacts.View();
    into.contacts.assign(points.begin(), points.end());
    for (ContactPoint& p : into.contacts) {
        if (flip)
            p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
    }
}

std::size_t ContactTracker::PairIndex::Home(const Key& key) const
{
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.a));
    const auto b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key.b));
    const std::uint64_t mixed = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> 32) & (entries.size() - 1);
}

std::uint32_t ContactTracker::PairIndex::Find(const Key& key) const
{
    if (entries.empty())
        return NoSlot;
    const std::size_t mask = entries.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Entry& e = entries[i];
        if (e.key == key)
            return e.slot;
        if (!e.key.a)
            return NoSlot;
    }
}

void ContactTracker::PairIndex::Insert(const Key& key, std::uint32_t slot)
{
    if (2 * (count + 1) > entries.size())
        Rehash(std::max<std::size_t>(256, 2 * entries.size()));
    const std::size_t mask = entries.size() - 1;
    std::size_t i = Home(key);
    while (entries[i].key.a)
        i = (i + 1) & mask;
    entries[i] = {key, slot};
    ++count;
}

void ContactTracker::PairIndex::Erase(const Key& key)
{
    if (entries.empty())
        return;
    const std::size_t mask = entries.size() - 1;
    std::size_t hole = Home(key);
    while (!(entries[hole].key == key)) {
        if (!entries[hole].key.a)
            return;
        hole = (hole + 1) & mask;
    }
    // Entries after the hole that would be looked for at or before it move into it.
    for (std::size_t next = (hole + 1) & mask; entries[next].key.a; next = (next + 1) & mask) {
        const std::size_t home = Home(entries[next].key);
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            entries[hole] = entries[next];
            hole = next;
        }
    }
    entries[hole] = {};
    --count;
}

void ContactTracker::PairIndex::Reserve(std::size_t pairs)
{
    const std::size_t size = std::bit_ceil(2 * pairs);
    if (size > entries.size())
        Rehash(size);
}

void ContactTracker::PairIndex::Rehash(std::size_t size)
{
    std::vector<Entry> old = std::move(entries);
    entries.assign(size, Entry{});
    count = 0;
    for (const Entry& e : old)
        if (e.key.a)
            Insert(e.key, e.slot);
}

void ContactTracker::SlotStore::Reserve(std::size_t slots)
{
    blocks.reserve((slots + PerBlock - 1) / PerBlock);
    while (Capacity() < slots)
        blocks.push_back(std::make_unique<Pair[]>(PerBlock));
}

std::uint32_t ContactTracker::SlotStore::Add()
{
    if (count == Capacity())
        blocks.push_back(std::make_unique<Pair[]>(PerBlock));
    return count++;
}

ContactTracker::ContactTracker()
{
    static_assert(Points::Room == MANIFOLD_CACHE_SIZE);
    slots.Reserve(InitialPairs);
    index.Reserve(InitialPairs);
    freeSlots.reserve(slots.Capacity());
    leaving.reserve(slots.Capacity());
    events.reserve(slots.Capacity());
    receivers.reserve(64);
    // The two collisions of an outermost delivery, with room for a pair's points.
    for (int i = 0; i < 2; ++i)
        collisions.emplace_back().contacts.reserve(Points::Room);
}

std::uint32_t ContactTracker::NewSlot()
{
    if (!freeSlots.empty()) {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    const std::size_t room = slots.Capacity();
    const std::uint32_t slot = slots.Add();
    if (slots.Capacity() != room) {
        // Each slot is free or leaving at most once (the step's events make their room before they are read).
        freeSlots.reserve(slots.Capacity());
        leaving.reserve(slots.Capacity());
    }
    return slot;
}

void ContactTracker::Link(std::uint32_t slot)
{
    Pair& pair = slots[slot];
    Collider* sides[2] = {pair.key.a, pair.key.b};
    for (int side = 0; side < 2; ++side) {
        std::uint32_t& head = sides[side]->binding->firstPair;
        pair.next[side] = head;
        pair.previous[side] = NoSlot;
        if (head != NoSlot) {
            Pair& after = slots[head];
            after.previous[after.key.a == sides[side] ? 0 : 1] = slot;
        }
        head = slot;
    }
}

void ContactTracker::Unlink(std::uint32_t slot)
{
    Pair& pair = slots[slot];
    Collider* sides[2] = {pair.key.a, pair.key.b};
    for (int side = 0; side < 2; ++side) {
        const std::uint32_t next = pair.next[side];
        const std::uint32_t previous = pair.previous[side];
        if (previous == NoSlot) {
            sides[side]->binding->firstPair = next;
        } else {
            Pair& before = slots[previous];
            before.next[before.key.a == sides[side] ? 0 : 1] = next;
        }
        if (next != NoSlot) {
            Pair& after = slots[next];
            after.previous[after.key.a == sides[side] ? 0 : 1] = previous;
        }
        pair.next[side] = pair.previous[side] = NoSlot;
    }
}

ContactTracker::Pair& ContactTracker::Touch(const Key& key)
{
    std::uint32_t slot = index.Find(key);
    if (slot == NoSlot) {
        slot = NewSlot();
        index.Insert(key, slot);
        Pair& pair = slots[slot];
        pair.key = key;
        pair.a = key.a;
        pair.b = key.b;
        pair.trigger = key.a->IsTrigger() || key.b->IsTrigger();
        Link(slot);
    }
    Pair& pair = slots[slot];
    if (pair.seenStep != step) {
        pair.seenStep = step;
        pair.contacts.Clear();
        pair.impulseOnA = Vector3::Zero();
    }
    return pair;
}

std::uint32_t ContactTracker::SlotOf(const Event& event) const
{
    // A callback may have ended the pair, and another may have started it again in another slot.
    return slots[event.slot].key == event.key ? event.slot : index.Find(event.key);
}

void ContactTracker::Extract(std::uint32_t slot)
{
    // Colliders leave through Forget, so both sides are still in the world here.
    Pair& pair = slots[slot];
    Unlink(slot);
    index.Erase(pair.key);
    pair.key = {};
}

void ContactTracker::Recycle(std::uint32_t slot)
{
    Pair& pair = slots[slot];
    pair.a = nullptr;
    pair.b = nullptr;
    pair.trigger = pair.entered = false;
    pair.seenStep = 0;
    pair.contacts.Clear();
    pair.impulseOnA = Vector3::Zero();
    freeSlots.push_back(slot);
}

ContactTracker::Pair* ContactTracker::Track(Collider* a, Collider* b)
{
    // A pair that no component of either side hears is not kept (resting piles cost nothing here).
    const bool trigger = a->IsTrigger() || b->IsTrigger();
    const bool heard = (HeardBy(*a) | HeardBy(*b)) & (trigger ? TriggerCallbacks : CollisionCallbackBits);
    return heard ? &Touch(KeyOf(a, b)) : nullptr;
}

void ContactTracker::Collect(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed)
{
    Key lastKey{nullptr, nullptr};
    Pair* last = nullptr; // the points of one manifold mostly belong to one pair; null while nobody hears it
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        if (BothAsleep(*manifold))
            continue; // its pairs stay with the contacts of their last waking step
        if (manifold->getNumContacts() > 0 && Parted(*manifold))
            continue;
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* a = ResolveCollider(manifold->getBody0(), point.m_index0);
            Collider* b = ResolveCollider(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b)
                continue;
            const bool swap = a > b;
            const Key key = KeyOf(a, b);
            if (!(key == lastKey)) {
                last = Track(a, b);
                lastKey = key;
            }
            if (!last)
                continue;
            Pair& pair = *last;
            if (pair.trigger)
                continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = FromBt(point.m_normalWorldOnB);
            if (swap)
                normal = -normal;
            ContactPoint contact;
            contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            contact.normal = normal;
            contact.separation = point.getDistance();
            pair.contacts.Add(contact);
            pair.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
    for (const detail::EnclosedPair& pair : enclosed)
        if (pair.trigger && pair.other && pair.trigger != pair.other)
            Track(pair.trigger, pair.other);
}

void ContactTracker::Update(btDispatcher& dispatcher, std::span<const detail::EnclosedPair> enclosed)
{
    ++step;
    Collect(dispatcher, enclosed);
    // Exits first, so that an object moving from one volume into another is never counted in both.
    events.clear();
    events.reserve(slots.Capacity()); // one per slot at most
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot) {
        Pair& pair = slots[slot];
        if (!pair.key.a || pair.seenStep == step)
            continue;
        if (Asleep(*pair.key.a) && Asleep(*pair.key.b))
            pair.seenStep = step;
        else
            events.push_back({pair.key, slot, Exit});
    }
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot)
        if (const Pair& pair = slots[slot]; pair.key.a && pair.seenStep == step)
            events.push_back({pair.key, slot, pair.entered ? Stay : Enter});
    for (const Event& event : events) {
        const std::uint32_t slot = SlotOf(event);
        if (slot == NoSlot)
            continue; // a callback took one of the two out of the world, and its exit went out then
        if (event.phase == Exit) {
            Extract(slot);
            if (slots[slot].a && slots[slot].b)
                Deliver(slots[slot], Exit);
            Recycle(slot);
            continue;
        }
        Pair& pair = slots[slot];
        pair.entered = true;
        if (pair.a && pair.b)
            Deliver(pair, event.phase);
    }
}

template <typename Call>
void ContactTracker::Send(Collider& receiver, int callback, const Call& call)
{
    for (const Ref<GameObject>& target : Targets(receiver).objects) {
        if (!target || !target->ActiveInHierarchy())
            continue;
        // Listed first, as callbacks may add or remove components; nested deliveries list theirs after these.
        const std::size_t first = receivers.size();
        for (const auto& c : target->Components())
            if (DefinesCallback(*c, callback))
                receivers.emplace_back(c.get());
        const std::size_t last = receivers.size();
        for (std::size_t i = first; i < last; ++i) {
            Component* c = receivers[i].Get();
            if (!c)
                continue;
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::Error("{} physics callback: {}", c->Type().name, e.what());
            }
        }
        receivers.resize(first);
    }
}

void ContactTracker::Deliver(const Pair& pair, int phase)
{
    // Held apart from the pair: a callback may end the pair by taking one of the two out of the world.
    const Ref<Collider> refA = pair.a, refB = pair.b;
    Collider& a = *refA;
    Collider& b = *refB;
    if (pair.trigger) {
        if (!(((HeardBy(a) | HeardBy(b)) >> phase) & 1u))
            return; // a sight that hears enters and exits only is not told of every step it holds a body
        using Method = void (Component::*)(Collider&);
        static constexpr Method methods[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
        const Method method = methods[phase];
        Send(a, phase, [&](Component& c) { (c.*method)(b); });
        if (refA && refB)
            Send(b, phase, [&](Component& c) { (c.*method)(a); });
        return;
    }
    const int callback = CollisionCallbacks + phase;
    if (!(((HeardBy(a) | HeardBy(b)) >> callback) & 1u))
        return;
    using Method = void (Component::*)(const Collision&);
    static constexpr Method methods[] = {&Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    const Method method = methods[phase];
    if (collisions.size() < 2 * (depth + 1)) {
        collisions.emplace_back();
        collisions.emplace_back();
    }
    Collision& forA = collisions[2 * depth];
    Collision& forB = collisions[2 * depth + 1];
    FillCollision(forA, a, b, pair, false);
    FillCollision(forB, b, a, pair, true);
    ++depth;
    Send(a, callback, [&](Component& c) { (c.*method)(forA); });
    if (refA && refB)
        Send(b, callback, [&](Component& c) { (c.*method)(forB); });
    --depth;
}

void ContactTracker::DeliverEnter(Collider& trigger, Collider& other)
{
    const Key key = KeyOf(&trigger, &other);
    if (const std::uint32_t slot = index.Find(key); slot != NoSlot && slots[slot].entered)
        return;
    Pair& pair = Touch(key);
    pair.trigger = true;
    pair.entered = true;
    Deliver(pair, Enter);
}

void ContactTracker::Forget(Collider& collider)
{
    if (!collider.binding || collider.binding->firstPair == NoSlot)
        return;
    const std::size_t first = leaving.size();
    // The latest pair first.
    while (collider.binding->firstPair != NoSlot) {
        const std::uint32_t slot = collider.binding->firstPair;
        Extract(slot);
        leaving.push_back(slot);
    }
    const std::size_t last = leaving.size();
    // By index: an exit callback that takes another collider out adds its pairs after these.
    for (std::size_t i = first; i < last; ++i) {
        Pair& pair = slots[leaving[i]];
        pair.contacts.Clear();
        pair.impulseOnA = Vector3::Zero();
        if (pair.a && pair.b)
            Deliver(pair, Exit);
    }
    for (std::size_t i = first; i < last; ++i)
        Recycle(leaving[i]);
    leaving.resize(first);
}

} // namespace engine
