#pragma once

namespace engine {

class Transform;

// Modules that keep something derived from where a live object hangs in the hierarchy (the body a collider
// moves with) register a hook from their own file, so the core calls into no module above it. A hook hears
// of each change of parent of an object active in the hierarchy once it is done (active states refreshed),
// with the parent the object had; an object inactive there is in no module's derived state.
class ParentChangeHooks {
public:
    using Hook = void (*)(Transform& moved, Transform* oldParent);
    static bool Register(Hook hook);
    // From Transform::SetParent.
    static void Notify(Transform& moved, Transform* oldParent);
};

} // namespace engine
