/*
 * Carries out what a component asks of the runtime: switching on and off, routines, delayed calls
 * and its own destruction. Switching goes through the runtime's internals, routines and delayed
 * calls through its scheduler, both reached by Runtime::Current(). The enabled flag is the
 * component's own setting and takes effect only while the owner is active in the hierarchy.
 * Destruction follows a fixed order that ends with the owner's list deleting the component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

#include <algorithm>

namespace engine {

Component::~Component()
{
    // A component that was never registered has nothing to remove, and the runtime is not asked
    // for.
    if (registryBucket != UINT32_MAX)
        Runtime::Current().Internals().Components().Remove(*this);
    // Destruction stops them first; this keeps no record pointing at a component that is gone.
    if ((routines || delayedCalls) && Runtime::Exists()) {
        Runtime::Current().Routines().StopAll(*this);
        Runtime::Current().Routines().CancelInvoke(*this, nullptr);
    }
}

std::string Component::Describe() const { return fmt::format("{} on \"{}\"", type->name, owner->Name()); }

Transform& Component::transform() const { return owner->transform(); }

const std::string& Component::Tag() const { return owner->Tag(); }

bool Component::CompareTag(const std::string& tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value)
{
    if (enabled == value)
        return;
    enabled = value;
    if (!owner->ActiveInHierarchy())
        return;
    if (value)
        Runtime::Current().Internals().EnableComponent(*this);
    else
        Runtime::Current().Internals().DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled && owner->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!owner->ActiveInHierarchy()) {
        Log::Error("{}: a routine cannot start on the inactive object \"{}\"", type->name, owner->Name());
        return {};
    }
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle)
{
    if (handle)
        Runtime::Current().Routines().Stop(*this, handle.id);
    // Cleared in the caller's variable, so stopping with the same handle again does nothing.
    handle = {};
}

void Component::StopAllRoutines() { Runtime::Current().Routines().StopAll(*this); }

// The negative rate stands for a call that does not repeat.
void Component::Invoke(const std::string& operation, float delay) { InvokeRepeating(operation, delay, -1.0f); }

void Component::InvokeRepeating(const std::string& operation, float delay, float repeatRate)
{
    // The name is looked up at the request, so an unknown one is logged now and not when the delay
    // ends.
    const OperationInfo* op = type->FindOperation(operation);
    if (!op) {
        Log::Error("{} has no operation named \"{}\"", type->name, operation);
        return;
    }
    Runtime::Current().Routines().Invoke(*this, *op, delay, repeatRate);
}

// A null name stands for all of this component's delayed calls.
void Component::CancelInvoke() { Runtime::Current().Routines().CancelInvoke(*this, nullptr); }

void Component::CancelInvoke(const std::string& operation)
{
    Runtime::Current().Routines().CancelInvoke(*this, &operation);
}

bool Component::IsInvoking(const std::string& operation) const
{
    return Runtime::Current().Routines().IsInvoking(*this, operation);
}

bool Component::CallOperation(const std::string& operation)
{
    const OperationInfo* op = type->FindOperation(operation);
    if (!op) {
        Log::Error("{} has no operation named \"{}\"", type->name, operation);
        return false;
    }
    op->call(*this);
    return true;
}

void Component::DestroyNow()
{
    if (dynamic_cast<Transform*>(this)) {
        Log::Error("A Transform cannot be destroyed; destroy its game object \"{}\" instead", owner->Name());
        return;
    }
    Runtime& runtime = Runtime::Current();
    runtime.Internals().DisableComponent(*this);
    runtime.Routines().StopAll(*this);
    runtime.Routines().CancelInvoke(*this, nullptr);
    if (awoken)
        runtime.Internals().RunGuarded(*this, &Component::OnDestroy, "OnDestroy");
    // Kept in a local because `this` is gone after the erase, while the owner and its list are
    // still needed.
    GameObject& object = *owner;
    auto& list = object.components;
    // Searched only after OnDestroy has run, since that code may change the list and an earlier
    // position would no longer hold.
    auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
    if (it == list.end())
        return;
    list.erase(it); // deletes this
    // Rebuilt from the components that remain, because several may share a flag: with masks 1 and
    // 3, removing the second must leave 1, while clearing its bits would leave 0.
    object.contactCallbacks = 0;
    for (const auto& c : list)
        object.contactCallbacks |= c->Type().contactCallbacks;
}

} // namespace engine
