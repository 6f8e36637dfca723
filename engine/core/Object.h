#pragma once

#include "engine/core/ObjectTable.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

// Base of everything with a lifetime managed by the engine: objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // True while the object exists; false once destroyed (the deferred destruction has happened).
    static bool IsAlive(ObjectId id) { return ObjectTable::Resolve(id) != nullptr; }
    static Object* Resolve(ObjectId id) { return ObjectTable::Resolve(id); }

    // Destruction is deferred to the end of the frame (or to after `delay` seconds of game time).
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once; for tools and tests, never from inside the object's own callbacks.
    static void DestroyImmediate(Object* object);

    bool IsDestroyRequested() const { return destroyRequested; }

protected:
    // Called by the runtime when the deferred destruction happens; removes the object from the world.
    virtual void DestroyNow() = 0;

private:
    friend class Runtime;
    ObjectId id;
    std::string name;
    bool destroyRequested = false;
};

// A weak reference to an engine object: reads as null once its target is destroyed. The only way game code
// keeps an object or component across frames. T may be an interface implemented by a component.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    T* Get() const { return target && Object::IsAlive(id) ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }

    ObjectId Id() const { return id; }
    void Reset(T* value = nullptr)
    {
        target = value;
        id = {};
        if (!value)
            return;
        if constexpr (std::is_base_of_v<Object, T>)
            id = static_cast<const Object*>(value)->Id();
        else
            id = dynamic_cast<const Object*>(value)->Id();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectId id;
    T* target = nullptr;
};

} // namespace engine
