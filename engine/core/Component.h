#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Routine;
struct TypeInfo;
class RoutineScheduler;
struct RoutineState;
struct DelayedCall;
class Collider;
struct Collision;

// Identifies one running routine of a component, for stopping it.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A behaviour attached to a game object. Derived types override the lifecycle steps they need (public) and
// declare their data fields with `static void Declare(Declaration<T>&)`.
//
// Order of calls: Awake when the object is first active (even if the component is disabled); OnEnable each time
// the component becomes enabled and active; Start once, before the first Update after the first enable;
// FixedUpdate every physics step; Update and LateUpdate every frame; OnDisable when it stops being enabled
// and active (also before destruction); OnDestroy when destroyed, if Awake ran.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    const TypeInfo& Type() const { return *type; }
    // `Type on "Object"`: names the component in log lines.
    std::string Describe() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application went to the background (true) or came back (false); focus likewise.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    // Physics: called on every component of a collider's object (and of its body's object) while the object is
    // active, after the physics step. Exit also comes when either collider is disabled, deactivated or destroyed.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    // Routines: started now, run to their first wait at once, and are stopped when the object is
    // deactivated or destroyed (disabling the component alone does not stop them).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls of an operation declared with Declaration::Operation, by name.
    void Invoke(const std::string& operation, float delay);
    void InvokeRepeating(const std::string& operation, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& operation);
    bool IsInvoking(const std::string& operation) const;
    // Calls a declared operation now; false (with a log line) when the type has none of that name.
    bool CallOperation(const std::string& operation);

    template <typename T>
    T* GetComponent() const;

protected:
    Component() = default;
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class Runtime;
    friend class DispatchList;
    friend class ObjectBuilder;
    friend class RoutineScheduler;
    friend class ComponentRegistry;

    // What activating and deactivating an object reads and writes of each component comes first and together,
    // so a tree of many small components costs as few cache lines as it can.
    GameObject* owner = nullptr;
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool live = false; // OnEnable has run and OnDisable has not
    std::uint32_t registryBucket = UINT32_MAX; // its type's place in the runtime's registry, once registered
    int registrySlot[2] = {-1, -1};
    int dispatchSlot[3] = {-1, -1, -1};
    RoutineState* routines = nullptr;    // this component's running routines
    DelayedCall* delayedCalls = nullptr; // and its pending delayed calls
    std::uint64_t sequence = 0;
};

} // namespace engine
