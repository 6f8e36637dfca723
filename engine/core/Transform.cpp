/*
 * Keeps an object's local pose and works out its world pose on demand. Setters store local values
 * and call MarkDirty, which spreads down the tree; readers call UpdateWorld, which climbs to the
 * nearest clean ancestor and recomputes from there. The world setters convert into the parent's
 * space and end in the local ones. Changes of parent also keep the child lists, the scene's root
 * list and the hierarchy version in step.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ParentChangeHooks.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN: (4, 6, 5) by (2, 0, 1) is (2, 0, 5).
// The original value on that axis cannot be recovered.
Vector3 SafeDivide(const Vector3& v, const Vector3& scale)
{
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
}
} // namespace

void Transform::MarkDirty()
{
    changed = true;
    // Stopping here relies on a rule: below a dirty transform everything is dirty already, because
    // UpdateWorld cleans the ancestors before a child. Listeners therefore hear once, and not
    // again until the world pose has been read.
    if (dirty)
        return;
    dirty = true;
    if (firstListener) {
        // Listeners run before the children are marked, so a child's world pose read here can
        // still be the old one. They must not add or remove listeners, as the list is being
        // walked.
        firstListener->OnTransformChanged();
        for (TransformListener* listener : moreListeners)
            listener->OnTransformChanged();
    }
    for (Transform* child : children)
        child->MarkDirty();
}

void Transform::LayerChanged() const
{
    if (!firstListener)
        return;
    firstListener->OnLayerChanged();
    for (TransformListener* listener : moreListeners)
        listener->OnLayerChanged();
}

// The first listener has its own slot and moreListeners is used only when that is taken; MarkDirty
// and LayerChanged rely on this and test the slot alone. Listeners are not owned and duplicates
// are not filtered.
void Transform::AddListener(TransformListener& listener)
{
    if (!firstListener)
        firstListener = &listener;
    else
        moreListeners.push_back(&listener);
}

void Transform::RemoveListener(TransformListener& listener)
{
    std::erase(moreListeners, &listener);
    if (firstListener != &listener)
        return;
    firstListener = nullptr;
    if (moreListeners.empty())
        return;
    // The next in line moves up, so the slot is empty only when there are no listeners at all, and
    // the calling order stays.
    firstListener = moreListeners.front();
    moreListeners.erase(moreListeners.begin());
}

void Transform::UpdateWorld() const
{
    if (!dirty)
        return;
    if (parent) {
        parent->UpdateWorld();
        worldRotation = parent->worldRotation * localRotation;
        worldScale = Vector3::Scale(parent->worldScale, localScale);
        // The parent's scale, then its rotation, then its position: under an unrotated parent at
        // (10, 0, 0) with scale 2, local (3, 0, 0) lands at (16, 0, 0). Scales multiply per axis,
        // so shear is not represented.
        worldPosition = parent->worldPosition + parent->worldRotation * Vector3::Scale(parent->worldScale, localPosition);
    } else {
        worldRotation = localRotation;
        worldScale = localScale;
        worldPosition = localPosition;
    }
    dirty = false;
}

Vector3 Transform::Position() const
{
    UpdateWorld();
    return worldPosition;
}

void Transform::SetPosition(const Vector3& value)
{
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

Quaternion Transform::Rotation() const
{
    UpdateWorld();
    return worldRotation;
}

void Transform::SetRotation(const Quaternion& value)
{
    // World is parent times local, so local is the parent's inverse times world, in that order.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * value : value);
}

Vector3 Transform::LossyScale() const
{
    UpdateWorld();
    return worldScale;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::SetLocalPosition(const Vector3& value)
{
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& value)
{
    // Normalizing keeps rounding errors from building up over many small Rotate calls.
    localRotation = Quaternion::Normalize(value);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& value)
{
    localScale = value;
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& local) const
{
    UpdateWorld();
    return worldPosition + worldRotation * Vector3::Scale(worldScale, local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const
{
    UpdateWorld();
    // Undoes TransformPoint in reverse order: position, rotation, scale. With the parent from the
    // example in UpdateWorld, (16, 0, 0) goes back to (3, 0, 0).
    return SafeDivide(Quaternion::Inverse(worldRotation) * (world - worldPosition), worldScale);
}

Vector3 Transform::TransformVector(const Vector3& local) const
{
    UpdateWorld();
    return worldRotation * Vector3::Scale(worldScale, local);
}

Vector3 Transform::InverseTransformVector(const Vector3& world) const
{
    UpdateWorld();
    return SafeDivide(Quaternion::Inverse(worldRotation) * world, worldScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    UpdateWorld();
    return Matrix4x4::TRS(worldPosition, worldRotation, worldScale);
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

void Transform::Translate(const Vector3& offset, Space space)
{
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space)
{
    const Quaternion delta = Quaternion::Euler(eulerDegrees);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation * delta);
    else
        SetRotation(delta * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space)
{
    // An axis in own space is first turned into world space, so one multiplication from the left
    // serves both cases.
    const Quaternion delta = Quaternion::AngleAxis(degrees, space == Space::Self ? TransformDirection(axis) : axis);
    SetRotation(delta * Rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees)
{
    const Quaternion delta = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself by the same amount: half a turn
    // about the y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + delta * (Position() - point));
    SetRotation(delta * Rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp)
{
    const Vector3 direction = worldPoint - Position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (direction.SqrMagnitude() > 0.0f)
        SetRotation(Quaternion::LookRotation(direction, worldUp));
}

// Only links the two: the caller has already taken this out of its old list, and marks it dirty if
// its pose was known. The parent must not be null; an index out of range appends.
void Transform::AttachTo(Transform* newParent, int index)
{
    parent = newParent;
    auto& list = newParent->children;
    if (index < 0 || index > static_cast<int>(list.size()))
        list.push_back(this);
    else
        list.insert(list.begin() + index, this);
}

// Does nothing when the parent is the same or lies below this transform. The world pose must be
// read before the links change, since it is worked out through the old parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == parent)
        return;
    for (Transform* t = newParent; t; t = t->parent)
        if (t == this)
            return; // a transform cannot become its own descendant
    ++hierarchyVersion;
    Transform* const oldParent = parent;
    // The world pose is worked out only when it is kept (a pool's take moves an object whose pose is stale).
    const Vector3 position = worldPositionStays ? Position() : Vector3::Zero();
    const Quaternion rotation = worldPositionStays ? Rotation() : Quaternion::Identity();
    const Vector3 scale = worldPositionStays ? LossyScale() : Vector3::One();
    GameObject& object = gameObject();
    // A prototype belongs to no scene, so the root lists, scene handles, active state and hooks
    // are left alone for it.
    Runtime* runtime = object.IsPrototype() ? nullptr : &Runtime::Current();

    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else if (runtime) {
        runtime->Internals().RemoveRoot(object);
    }
    parent = nullptr;
    if (newParent) {
        AttachTo(newParent, -1);
        if (runtime)
            object.SetSceneRecursive(newParent->gameObject().sceneHandle);
    } else if (runtime) {
        runtime->Internals().AddRoot(object);
    }
    if (worldPositionStays) {
        MarkDirty();
        SetPosition(position);
        SetRotation(rotation);
        // Divides out the new parent's scale: a world scale of 6 under a parent of scale 2 becomes
        // a local 3.
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        SetLocalScale(SafeDivide(scale, parentScale));
    } else {
        MarkDirty();
    }
    if (runtime) {
        // Refreshed before the test below, because the new parent can change whether the object is
        // active. The hooks come last, when lists, scene and pose are settled.
        object.RefreshActiveInHierarchy();
        // What the modules derive from the hierarchy is kept for active objects only (an inactive one left it
        // when it went inactive and rebuilds it when it comes back): a pool's take and return re-parent
        // inactive objects and pay nothing here.
        if (object.ActiveInHierarchy())
            ParentChangeHooks::Notify(*this, oldParent);
    }
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

Transform* Transform::GetChild(int index) const
{
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const
{
    if (parent) {
        auto it = std::find(parent->children.begin(), parent->children.end(), this);
        return static_cast<int>(it - parent->children.begin());
    }
    if (Runtime::Internal::SceneData* scene = Runtime::Current().Internals().FindScene(gameObject().sceneHandle))
        return std::max(0, scene->roots.IndexOf(gameObject()));
    // A root whose scene is not found reports 0.
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    ++hierarchyVersion;
    std::vector<Transform*>* list = parent ? &parent->children : nullptr;
    if (list) {
        list->erase(std::find(list->begin(), list->end(), this));
        // Clamped after the removal, when the size is the last valid position: moving A to 5 in A,
        // B, C leaves two entries, so 5 becomes 2 and the order is B, C, A.
        index = std::clamp(index, 0, static_cast<int>(list->size()));
        list->insert(list->begin() + index, this);
        return;
    }
    if (Runtime::Internal::SceneData* scene = Runtime::Current().Internals().FindScene(gameObject().sceneHandle))
        scene->roots.MoveTo(gameObject(), index);
}

// Larger than any real child list; under a parent, the clamp in SetSiblingIndex turns it into the
// end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::DetachChildren()
{
    // Copied because SetParent removes each child from the list being emptied.
    const std::vector<Transform*> copy = children;
    for (Transform* child : copy)
        child->SetParent(nullptr, true);
}

// Empty parts are skipped, so "/a//b/" finds the same as "a/b", and an empty path returns this
// transform. The first child with a matching name is taken without going back: if two are called
// "a" and only the second has "b", "a/b" gives null.
Transform* Transform::Find(const std::string& path) const
{
    // Split in place: a lookup in play (a ragdoll's hips every frame) allocates nothing, however long the path.
    const Transform* t = this;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (name.empty())
            continue;
        const Transform* next = nullptr;
        for (Transform* child : t->children)
            if (child->gameObject().Name() == name) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

} // namespace engine
