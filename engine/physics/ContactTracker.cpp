#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletBindings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <functional>

namespace engine {

namespace {
enum Phase { Enter, Stay, Exit };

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

// Physics callbacks go to every component of the collider's object and, when the body sits on another
// object, of the body's object, while the object is active (enabled or not, as the data of a disabled
// component may still track what touches it).
void Send(Collider& receiver, const std::function<void(Component&)>& call)
{
    GameObject* targets[2] = {&receiver.gameObject(), nullptr};
    if (Rigidbody* body = receiver.AttachedRigidbody(); body && &body->gameObject() != targets[0])
        targets[1] = &body->gameObject();
    for (GameObject* target : targets) {
        if (!target || !target->ActiveInHierarchy())
            continue;
        std::vector<Ref<Component>> components;
        for (auto& c : target->Components())
            components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c)
                continue;
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::Error("{} physics callback: {}", c->Type().name, e.what());
            }
        }
    }
}

} // namespace

Vector3 ContactTracker::VelocityBefore(const Collider& collider)
{
    const Rigidbody* body = collider.AttachedRigidbody();
    return body && body->binding ? body->binding->velocityBefore : Vector3::Zero();
}

Collision ContactTracker::MakeCollision(Collider& self, Collider& other, const std::vector<ContactPoint>& contacts, const Vector3& impulse,
                        bool flip)
{
    Collision c;
    c.collider = &other;
    c.rigidbody = other.AttachedRigidbody();
    c.relativeVelocity = VelocityBefore(other) - VelocityBefore(self);
    c.impulse = flip ? -impulse : impulse;
    c.contacts = contacts;
    for (ContactPoint& p : c.contacts) {
        if (flip)
            p.normal = -p.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
    }
    return c;
}

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const
{
    return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
}

void ContactTracker::Collect(btDispatcher& dispatcher, PairMap& into) const
{
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            Collider* a = ResolveCollider(manifold->getBody0(), point.m_index0);
            Collider* b = ResolveCollider(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b)
                continue;
            bool swap = a > b;
            Key key{swap ? b : a, swap ? a : b};
            auto [it, added] = into.try_emplace(key);
            Pair& pair = it->second;
            if (added) {
                pair.a = key.a;
                pair.b = key.b;
                pair.trigger = key.a->IsTrigger() || key.b->IsTrigger();
            }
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
            pair.contacts.push_back(contact);
            pair.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
}

void ContactTracker::Update(btDispatcher& dispatcher)
{
    PairMap current;
    Collect(dispatcher, current);
    // Exits first, so that an object moving from one volume into another is never counted in both.
    std::vector<std::pair<Pair, int>> events;
    for (auto& [key, pair] : pairs)
        if (!current.count(key))
            events.emplace_back(pair, Exit);
    for (auto& [key, pair] : current)
        events.emplace_back(pair, pairs.count(key) ? Stay : Enter);
    pairs = std::move(current);
    for (auto& [pair, phase] : events) {
        if (!pair.a || !pair.b)
            continue;
        // A callback earlier in this list may have taken one of the two out of the world (its exit was sent).
        if (phase != Exit && !pairs.count(Key{pair.a.Get(), pair.b.Get()}))
            continue;
        Deliver(pair, phase);
    }
}

void ContactTracker::Deliver(const Pair& pair, int phase)
{
    Collider& a = *pair.a;
    Collider& b = *pair.b;
    if (pair.trigger) {
        using Method = void (Component::*)(Collider&);
        static constexpr Method methods[] = {&Component::OnTriggerEnter, &Component::OnTriggerStay, &Component::OnTriggerExit};
        Send(a, [&](Component& c) { (c.*methods[phase])(b); });
        if (pair.a && pair.b)
            Send(b, [&](Component& c) { (c.*methods[phase])(a); });
        return;
    }
    using Method = void (Component::*)(const Collision&);
    static constexpr Method methods[] = {&Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
    const Collision forA = MakeCollision(a, b, pair.contacts, pair.impulseOnA, false);
    const Collision forB = MakeCollision(b, a, pair.contacts, pair.impulseOnA, true);
    Send(a, [&](Component& c) { (c.*methods[phase])(forA); });
    if (pair.a && pair.b)
        Send(b, [&](Component& c) { (c.*methods[phase])(forB); });
}

void ContactTracker::Forget(Collider& collider)
{
    std::vector<Pair> leaving;
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first.a == &collider || it->first.b == &collider) {
            leaving.push_back(std::move(it->second));
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (Pair& pair : leaving) {
        pair.contacts.clear();
        pair.impulseOnA = Vector3::Zero();
        if (pair.a && pair.b)
            Deliver(pair, Exit);
    }
}

} // namespace engine
