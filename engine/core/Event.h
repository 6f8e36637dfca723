#pragma once

#include "engine/core/Guard.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

// A callable with an identity, so the same handler can be removed later: a method bound to its object
// (equal when object and method are equal), a free function, or a lambda (equal only to copies of itself).
// A handler bound to an engine object is skipped once that object is destroyed.
template <typename... Args>
class Delegate {
public:
    Delegate() = default;

    template <typename T>
    Delegate(T* target, void (T::*method)(Args...))
        : call([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }), target(target)
    {
        static_assert(sizeof(method) <= sizeof(methodKey));
        std::memcpy(methodKey.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            object = static_cast<const Object*>(target)->Id();
            bound = true;
        }
    }

    Delegate(void (*function)(Args...)) : call(function), target(reinterpret_cast<const void*>(function)) {}

    template <typename F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                 !std::is_pointer_v<std::decay_t<F>>)
    Delegate(F&& function) : call(std::forward<F>(function)), unique(NextUnique())
    {
    }

    // The same lambda handler bound to the life of an engine object.
    template <typename F>
    static Delegate Bound(const Object& owner, F&& function)
    {
        Delegate d(std::forward<F>(function));
        d.object = owner.Id();
        d.bound = true;
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call); }
    bool TargetAlive() const { return !bound || Object::IsAlive(object); }
    void operator()(Args... args) const { call(std::forward<Args>(args)...); }

    bool operator==(const Delegate& other) const
    {
        if (unique || other.unique)
            return unique == other.unique;
        return target == other.target && methodKey == other.methodKey;
    }

private:
    static std::uint64_t NextUnique()
    {
        static std::uint64_t counter = 0;
        return ++counter;
    }

    InlineFunction<void(Args...)> call; // in place: copying a handler allocates nothing
    const void* target = nullptr;
    std::array<unsigned char, 16> methodKey{};
    std::uint64_t unique = 0;
    ObjectId object;
    bool bound = false;
};

// A multicast event: handlers added and removed by identity, invoked in the order added. Invoking works on
// the list as it was when the invocation began, so handlers may add or remove handlers (themselves too). A
// handler that throws is logged and the rest still run.
template <typename... Args>
class Event {
public:
    using Handler = Delegate<Args...>;

    void Add(Handler handler)
    {
        if (!handler)
            return;
        auto& list = Writable();
        list.erase(std::remove_if(list.begin(), list.end(), [](const Handler& h) { return !h.TargetAlive(); }),
                   list.end());
        list.push_back(std::move(handler));
    }
    // Removes the first handler equal to `handler`; nothing when there is none.
    void Remove(const Handler& handler)
    {
        if (!handlers)
            return;
        auto it = std::find(handlers->begin(), handlers->end(), handler);
        if (it == handlers->end())
            return;
        const auto index = it - handlers->begin();
        auto& list = Writable();
        list.erase(list.begin() + index);
    }
    Event& operator+=(Handler handler)
    {
        Add(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler)
    {
        Remove(handler);
        return *this;
    }
    // Keeps the list's room for the next handlers, unless an invocation in progress still holds the list.
    void Clear()
    {
        if (handlers && handlers.use_count() == 1)
            handlers->clear();
        else
            handlers.reset();
    }
    // Makes room for `count` handlers now (when the owner is made), so that the handlers added later in play
    // allocate nothing. An invocation in progress keeps the list it started with.
    void Reserve(std::size_t count) { Writable().reserve(count); }
    bool Empty() const { return Count() == 0; }
    std::size_t Count() const { return handlers ? handlers->size() : 0; }
    bool Contains(const Handler& handler) const
    {
        return handlers && std::find(handlers->begin(), handlers->end(), handler) != handlers->end();
    }

    void Invoke(Args... args) const
    {
        if (!handlers)
            return;
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers;
        for (const Handler& h : *snapshot)
            if (h.TargetAlive())
                Guarded([&] { h(args...); }, [](const char* what) { Log::Error("An event handler failed: {}", what); });
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    // Copy on write: an invocation in progress keeps the list it started with.
    std::vector<Handler>& Writable()
    {
        if (!handlers)
            handlers = std::make_shared<std::vector<Handler>>();
        else if (handlers.use_count() > 1)
            handlers = std::make_shared<std::vector<Handler>>(*handlers);
        return *handlers;
    }
    std::shared_ptr<std::vector<Handler>> handlers;
};

// A slot that holds at most one handler: setting replaces the previous one.
template <typename... Args>
class Slot {
public:
    using Handler = Delegate<Args...>;
    void Set(Handler value) { handler = std::move(value); }
    void Clear() { handler = Handler(); }
    bool IsSet() const { return static_cast<bool>(handler) && handler.TargetAlive(); }
    bool Is(const Handler& other) const { return handler == other; }
    // False when nothing was set.
    bool Invoke(Args... args) const
    {
        if (!IsSet())
            return false;
        const Handler copy = handler;
        copy(args...);
        return true;
    }

private:
    Handler handler;
};

} // namespace engine
