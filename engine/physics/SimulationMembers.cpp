#include "engine/physics/internal/Simulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/ParentChangeHooks.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/internal/ColliderShapes.h"

#include <algorithm>

// Colliders and bodies joining and leaving the world: a collider goes into its body's compound or gets an object
// of its own; a body is rebuilt from its parts whenever they change.

namespace engine::detail {

namespace {
// The component's object is being deactivated, or one above it: the component leaves the world itself in this
// pass (the objects below an inactive one still read active until the pass reaches them).
bool Leaving(const Component& component)
{
    for (const Transform* t = &component.transform(); t; t = t->Parent())
        if (!t->gameObject().ActiveInHierarchy())
            return true;
    return false;
}
void OnParentChanged(Transform& moved, Transform* oldParent)
{
    if (Simulation* world = FindSimulation())
        world->ParentChanged(moved, oldParent);
}
const bool parentHook = ParentChangeHooks::Register(OnParentChanged);
// What the pair filter reads of a body: while these stand, so do its pairs.
bool SamePairs(const ObjectInfo& a, const ObjectInfo& b)
{
    return a.collider == b.collider && a.layer == b.layer && a.dynamic == b.dynamic && a.excludeLayers == b.excludeLayers &&
           a.layers == b.layers; // which broadphase tree holds it
}
} // namespace

std::unique_ptr<ColliderBinding> Simulation::NewBinding(Collider& c)
{
    if (spareColliderBindings.empty())
        return std::make_unique<ColliderBinding>(*this, c);
    ColliderBinding* storage = spareColliderBindings.back().release();
    spareColliderBindings.pop_back();
    storage->~ColliderBinding();
    return std::unique_ptr<ColliderBinding>(::new (static_cast<void*>(storage)) ColliderBinding(*this, c));
}

std::unique_ptr<BodyBinding> Simulation::NewBinding(Rigidbody& rb)
{
    if (spareBodyBindings.empty())
        spareBodyBindings.push_back(std::make_unique<BodyBinding>(*this));
    // A spare's lists keep their room (for a car's parts and the hit box of a driver seated in it, or a ragdoll
    // bone's joints), so its parts joining one by one grow nothing.
    BodyBinding* storage = spareBodyBindings.back().release();
    spareBodyBindings.pop_back();
    std::vector<Collider*> colliders = std::move(storage->colliders);
    std::vector<Collider*> ownParts = std::move(storage->ownParts);
    std::vector<Joint*> joints = std::move(storage->joints);
    storage->~BodyBinding();
    std::unique_ptr<BodyBinding> made(::new (static_cast<void*>(storage)) BodyBinding(*this, rb));
    made->colliders = std::move(colliders);
    made->ownParts = std::move(ownParts);
    made->joints = std::move(joints);
    return made;
}

void Simulation::MakeSpares(std::size_t colliderCount, std::size_t bodyCount)
{
    for (; colliderCount > 0; --colliderCount)
        spareColliderBindings.push_back(std::make_unique<ColliderBinding>(*this));
    for (; bodyCount > 0; --bodyCount)
        spareBodyBindings.push_back(std::make_unique<BodyBinding>(*this));
}

Rigidbody* Simulation::BodyAt(const Transform* t)
{
    Rigidbody* body = t ? t->gameObject().GetComponentInParent<Rigidbody>() : nullptr;
    return body && body->binding ? body : nullptr;
}

Rigidbody* Simulation::BodyFor(const Collider& c) const { return BodyAt(&c.transform()); }

void Simulation::SetUpOwnObject(Collider& c, Rigidbody* body)
{
    ColliderBinding& b = *c.binding;
    b.object->setCollisionShape(b.shape.get());
    b.info = {&c, body, c.gameObject().Layer(), c.IsTrigger(), false, true, c.ExcludeLayers(), LayerBit(c.gameObject().Layer())};
    b.object->setUserPointer(&b.info);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    b.object->setCollisionFlags(flags);
    // Static objects sleep: a step neither recomputes their bounds nor tests them against sleeping bodies.
    b.object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    ApplyMaterial(c, *b.object);
}

void Simulation::MakeOwnObject(Collider& c, Rigidbody* body)
{
    ColliderBinding& b = *c.binding;
    std::unique_ptr<btCollisionObject> spare;
    if (!spareObjects.empty()) {
        spare = std::move(spareObjects.back());
        spareObjects.pop_back();
    }
    b.object = MadeIn<btCollisionObject>(std::move(spare));
    TakePose(c);
    SetUpOwnObject(c, body);
    b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
    b.waitingIndex = waiting.size();
    waiting.push_back(&c);
    b.ownIndex = own.size();
    own.push_back(&c);
    if (body)
        body->binding->ownParts.push_back(&c);
    c.transform().AddListener(b);
}

void Simulation::DropOwnObject(Collider& c)
{
    ColliderBinding& b = *c.binding;
    if (!b.object)
        return;
    c.transform().RemoveListener(b);
    if (b.inserted) {
        RemoveObject(*b.object);
    } else {
        waiting[b.waitingIndex] = waiting.back();
        waiting[b.waitingIndex]->binding->waitingIndex = b.waitingIndex;
        waiting.pop_back();
    }
    b.inserted = false;
    spareObjects.push_back(std::move(b.object));
    own[b.ownIndex] = own.back();
    own[b.ownIndex]->binding->ownIndex = b.ownIndex;
    own.pop_back();
    if (b.queued)
        EraseValue(movedColliders, &c);
    if (b.awake)
        EraseValue(awakeStatics, &c);
    b.queued = b.awake = false;
    if (b.info.body && b.info.body->binding)
        EraseValue(b.info.body->binding->ownParts, &c);
}

// Puts the collider into its body's compound, or gives it its own object.
void Simulation::Place(Collider& c)
{
    Rigidbody* body = BodyFor(c);
    if (body && !c.IsTrigger() && c.Shape().kind != ColliderShape::Kind::Mesh) {
        c.binding->body = body;
        body->binding->colliders.push_back(&c);
        BuildBody(*body, true);
    } else {
        MakeOwnObject(c, body);
    }
}

void Simulation::Unplace(Collider& c)
{
    if (Rigidbody* body = c.binding->body) {
        EraseValue(body->binding->colliders, &c);
        c.binding->body = nullptr;
        // A body leaving in the same pass (a pooled car's parts going before the body on its object) is not
        // built again for each part: it only leaves the world now, as it would with its own component.
        if (Leaving(*body)) {
            if (body->binding->body->isInWorld())
                world.removeRigidBody(body->binding->body.get());
        } else {
            BuildBody(*body, true);
        }
    } else {
        DropOwnObject(c);
    }
}

void Simulation::BuildBody(Rigidbody& rb, bool partsChanged)
{
    BodyBinding& b = *rb.binding;
    btRigidBody& body = *b.body;
    // Its joints' frames depend on its centre of mass: they are remade at the next push.
    RebuildJointsOn(b);
    const ObjectInfo before = b.info;
    const btCollisionShape* shapeBefore = body.getCollisionShape();
    const Vector3 centerBefore = b.centerOfMass;
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);

    const Transform& t = rb.transform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 com;
    if (rb.customCenterOfMass) {
        com = rb.centerOfMass;
    } else {
        float volume = 0.0f;
        for (Collider* c : b.colliders) {
            const float v = ShapeVolume(c->Shape(), c->binding->shapeScale);
            com += (inverse * (ColliderPose(*c).position - position)) * v;
            volume += v;
        }
        com = volume > 0.0f ? com / volume : Vector3::Zero();
    }
    b.centerOfMass = com;
    const btTransform bodyFrame = ToBt(position + rotation * com, rotation);
    for (Collider* c : b.colliders) {
        c->binding->pushed = ColliderPose(*c);
        const btTransform child = bodyFrame.inverse() * ToBt(c->binding->pushed.position, c->binding->pushed.rotation);
        b.compound.addChildShape(child, c->binding->shape.get());
    }
    b.compound.recalculateLocalAabb();
    // A lone part centred on the body is used as the body's shape itself: continuous collision detection
    // only sweeps convex shapes, and the small bullets and debris that need it are single shapes.
    Collider* lone = nullptr;
    if (b.colliders.size() == 1) {
        const btTransform& child = b.compound.getChildTransform(0);
        if (child.getOrigin().length2() < 1e-10f && child.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-4f)
            lone = b.colliders.front();
    }
    btCollisionShape* shape = lone                  ? lone->binding->shape.get()
                              : b.colliders.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                                    : &b.compound;
    body.setCollisionShape(shape);
    if (!b.colliders.empty())
        ApplyMaterial(*b.colliders.front(), body);

    const bool kinematic = rb.isKinematic;
    const float mass = kinematic ? 0.0f : std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        if (rb.customInertia)
            inertia = ToBt(rb.inertiaTensor);
        else if (!b.colliders.empty())
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
    }
    body.setMassProps(mass, inertia);
    body.setCollisionFlags(kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    body.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.forceActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    body.setWorldTransform(bodyFrame);
    body.setInterpolationWorldTransform(bodyFrame);
    b.written = {position, rotation, Vector3::One()};
    b.info = {lone, &rb, rb.gameObject().Layer(), false, !kinematic, false, lone ? lone->ExcludeLayers() : 0, LayersHeld(b)};
    body.setUserPointer(&b.info);
    rb.ApplySettings();
    body.updateInertiaTensor();
    if (!body.isInWorld()) {
        world.addRigidBody(&body);
    } else if (SamePairs(before, b.info)) {
        // It stays in the world with its broadphase proxy and its place among the bodies (leaving and joining
        // would allocate a proxy and reorder the solver's bodies). Its pairs keep their contacts only while they
        // still hold: the points are kept in the body's frame and the narrow phase is made for its shape, so they
        // start afresh when a part or the centre of mass (the frame's origin) changed. The bounds follow.
        if (partsChanged || shape != shapeBefore || !(com == centerBefore))
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body.getBroadphaseHandle(), &dispatcher);
        world.updateSingleAabb(&body);
    } else {
        // The pair filter judges it otherwise now: its pairs are found again from scratch.
        world.removeRigidBody(&body);
        world.addRigidBody(&body);
    }
}

void Simulation::UpdateDepths(GameObject& top)
{
    bodiesFound.clear();
    top.GetComponentsInChildren(bodiesFound, true);
    for (Rigidbody* rb : bodiesFound) {
        if (!rb->binding)
            continue;
        int depth = 0;
        for (const Transform* t = rb->transform().Parent(); t; t = t->Parent())
            if (const Rigidbody* above = t->gameObject().GetComponent<Rigidbody>(); above && above->binding)
                ++depth;
        const bool was = rb->binding->depth > 0;
        rb->binding->depth = depth;
        if (depth > 0 && !was)
            nested.push_back(rb);
        else if (depth == 0 && was)
            EraseValue(nested, rb);
    }
    // A stable insertion sort: the list is short and nearly in order, and std::stable_sort would allocate its
    // buffer each time a seated driver or a brain is parented into a body.
    for (std::size_t i = 1; i < nested.size(); ++i) {
        Rigidbody* const rb = nested[i];
        std::size_t j = i;
        for (; j > 0 && nested[j - 1]->binding->depth > rb->binding->depth; --j)
            nested[j] = nested[j - 1];
        nested[j] = rb;
    }
}

void Simulation::AddCollider(Collider& c)
{
    c.binding = NewBinding(c);
    BuildShape(c);
    Place(c);
}

void Simulation::ParentChanged(Transform& moved, Transform* oldParent)
{
    // Heard for active objects only; under the same body, nothing changes.
    GameObject& object = moved.gameObject();
    if (BodyAt(oldParent) == BodyAt(moved.Parent()))
        return;
    // The bodies that moved are written back after those now above them: written first, a carrier's write
    // would take them off from where their own step put them.
    UpdateDepths(object);
    if (object.GetComponent<Rigidbody>())
        return; // below a body of its own, nothing changes body
    partsFound.clear();
    object.GetComponentsInChildren(partsFound);
    for (Collider* c : partsFound)
        if (c->binding && c->AttachedRigidbody() != BodyFor(*c)) {
            Unplace(*c);
            Place(*c);
        }
}

void Simulation::RemoveCollider(Collider& c)
{
    if (!c.binding)
        return;
    contacts.Forget(c);
    if (!c.binding) // an exit callback may have taken it out already
        return;
    Unplace(c);
    shapes.Keep(std::move(c.binding->shape));
    spareColliderBindings.push_back(std::move(c.binding));
}

void Simulation::RebuildCollider(Collider& c)
{
    if (!c.binding)
        return;
    ColliderBinding& b = *c.binding;
    if (b.object && b.info.trigger == c.IsTrigger()) {
        // It keeps its own object, changed in place: the broadphase keeps it where it is.
        BuildShape(c);
        ApplyMaterial(c, *b.object);
        b.object->setWorldTransform(ToBt(b.pushed.position, b.pushed.rotation));
        ShapeReplaced(b);
        return;
    }
    if (Rigidbody* body = b.body; body && !c.IsTrigger() && c.Shape().kind != ColliderShape::Kind::Mesh) {
        // A part changed in place (a character's capsule eased to its crouch height each step): its body is
        // built once around the new shape, without the part leaving it first.
        BuildShape(c);
        BuildBody(*body, true);
        return;
    }
    Unplace(c);
    BuildShape(c);
    Place(c);
}

void Simulation::AddBody(Rigidbody& rb)
{
    rb.binding = NewBinding(rb);
    rb.binding->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &emptyShape));
    rb.binding->body->setSleepingThresholds(0.1f, 0.1f);
    rb.binding->index = bodies.size();
    bodies.push_back(&rb);
    bulletBodies.push_back(rb.binding->body.get());
    rb.transform().AddListener(*rb.binding);
    // Colliders below that were static (or parts of a body further up) now belong to this body.
    partsFound.clear();
    rb.gameObject().GetComponentsInChildren(partsFound);
    for (Collider* c : partsFound)
        if (c->binding && BodyFor(*c) == &rb) {
            Unplace(*c);
            Place(*c);
        }
    BuildBody(rb, true);
    UpdateDepths(rb.gameObject());
    TrackInterpolation(rb);
    wheelsFound.clear();
    rb.gameObject().GetComponentsInChildren(wheelsFound);
    for (WheelCollider* w : wheelsFound)
        if (w->index < wheels.size() && wheels[w->index] == w)
            BindWheel(*w);
}

void Simulation::RemoveBody(Rigidbody& rb)
{
    if (!rb.binding)
        return;
    BodyBinding& b = *rb.binding;
    if (b.interpolated) {
        ShowStepped(rb);
        EraseValue(interpolated, &rb);
    }
    rb.transform().RemoveListener(b);
    if (b.queued)
        EraseValue(movedBodies, &rb);
    RebuildJointsOn(b);
    if (b.depth > 0)
        EraseValue(nested, &rb);
    // Its wheels let go of it: a pedestrian's body has none, and the walk stops at a car's last.
    for (auto w = wheels.begin(); b.wheelCount > 0 && w != wheels.end(); ++w)
        if ((*w)->body == &rb) {
            (*w)->body = nullptr;
            --b.wheelCount;
        }
    if (b.body->isInWorld())
        world.removeRigidBody(b.body.get());
    bodies[b.index] = bodies.back();
    bodies[b.index]->binding->index = b.index;
    bodies.pop_back();
    bulletBodies[b.index] = bulletBodies.back();
    bulletBodies.pop_back();
    auto binding = std::move(rb.binding); // kept until its parts have moved out; placing them leaves its lists be
    // Parts that stay become static or join a body further up; parts that go with the body (a car returned to
    // its pool) only leave it, rather than being placed in the world for the moment until they go.
    for (Collider* c : binding->colliders) {
        c->binding->body = nullptr;
        if (!Leaving(*c))
            Place(*c);
    }
    for (Collider* c : binding->ownParts) {
        DropOwnObject(*c);
        if (!Leaving(*c))
            Place(*c);
    }
    binding->colliders.clear();
    binding->ownParts.clear();
    binding->joints.clear();
    spareBodyBindings.push_back(std::move(binding));
    if (!Leaving(rb)) // the bodies below a body that goes go with it
        UpdateDepths(rb.gameObject());
}

void Simulation::RebuildBody(Rigidbody& rb)
{
    if (rb.binding)
        BuildBody(rb, false);
}

} // namespace engine::detail
