/*
 * Keeps the registered hooks in one list and calls them in registration order.
 */
#include "engine/core/ParentChangeHooks.h"

#include <vector>

namespace engine {

namespace {
std::vector<ParentChangeHooks::Hook>& Hooks()
{
    // Built on first use, so a registration from another file's static initializer finds it
    // constructed.
    static std::vector<ParentChangeHooks::Hook> hooks;
    return hooks;
}
} // namespace

bool ParentChangeHooks::Register(Hook hook)
{
    Hooks().push_back(hook);
    return true;
}

void ParentChangeHooks::Notify(Transform& moved, Transform* oldParent)
{
    for (Hook hook : Hooks())
        hook(moved, oldParent);
}

} // namespace engine
