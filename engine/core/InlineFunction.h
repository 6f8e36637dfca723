/*
 * Holds a callable as raw bytes plus a pointer to a static table of operations for its stored
 * type. The converting constructor picks the table; invoking, copying, moving and destroying then
 * go through it without knowing the type. A null table pointer is the one mark of an empty
 * function.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, std::size_t Capacity = 48>
class InlineFunction;

// A copyable callable like std::function, but one that keeps callables of up to `Capacity` bytes in place: a
// method bound to its object or a lambda with a few captures is copied and stored without touching the heap
// (std::function's own buffer holds two pointers at most). Larger callables go to the heap.
template <typename R, typename... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // Without the first condition, copying a non-const InlineFunction would pick this template
    // over the copy constructor and wrap the function in another one.
    template <typename F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& function)
    {
        using Stored = std::decay_t<F>;
        // An empty function pointer or function object makes an empty function, as with std::function.
        if constexpr (std::is_constructible_v<bool, const Stored&>)
            if (!static_cast<bool>(function))
                return;
        if constexpr (FitsInPlace<Stored>()) {
            ::new (static_cast<void*>(storage)) Stored(std::forward<F>(function));
            ops = &InPlaceOps<Stored>::table;
        } else {
            ::new (static_cast<void*>(storage)) Stored*(new Stored(std::forward<F>(function)));
            ops = &OnHeapOps<Stored>::table;
        }
    }

    InlineFunction(const InlineFunction& other) : ops(other.ops)
    {
        if (ops)
            ops->copy(storage, other.storage);
    }
    InlineFunction(InlineFunction&& other) noexcept : ops(other.ops)
    {
        if (ops) {
            ops->move(storage, other.storage);
            // The move leaves a moved-from callable in the source, which still has to be
            // destroyed.
            other.Reset();
        }
    }
    InlineFunction& operator=(const InlineFunction& other)
    {
        // Copying into a temporary first keeps the present callable if the copy throws; the move
        // that follows cannot throw.
        if (this != &other) {
            InlineFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            if (other.ops) {
                ops = other.ops;
                ops->move(storage, other.storage);
                other.Reset();
            }
        }
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    // Does not test for an empty function: check operator bool before calling.
    R operator()(Args... args) const { return ops->invoke(storage, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*invoke)(const void*, Args&&...);
        void (*copy)(void*, const void*);
        void (*move)(void*, void*) noexcept;
        void (*destroy)(void*) noexcept;
    };

    // With the default 48 bytes, a 40-byte lambda stays in place and a 56-byte one goes to the
    // heap. A callable whose move may throw goes there too, whatever its size: moves here are
    // noexcept, and on the heap only the pointer moves.
    template <typename F>
    static constexpr bool FitsInPlace()
    {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

    template <typename F>
    struct InPlaceOps {
        // The callable is reached as non-const even through a const InlineFunction, so a mutable
        // lambda can change its own captures when called.
        static F& Get(const void* at) { return *std::launder(static_cast<F*>(const_cast<void*>(at))); }
        static constexpr Ops table = {
            [](const void* at, Args&&... args) -> R { return Get(at)(std::forward<Args>(args)...); },
            [](void* to, const void* from) { ::new (to) F(Get(from)); },
            [](void* to, void* from) noexcept { ::new (to) F(std::move(Get(from))); },
            [](void* at) noexcept { Get(at).~F(); },
        };
    };
    template <typename F>
    struct OnHeapOps {
        // Here storage holds just a pointer. A move hands it over and nulls the source's, so the
        // Reset that follows deletes null and not the callable.
        static F*& Get(const void* at) { return *std::launder(static_cast<F**>(const_cast<void*>(at))); }
        static constexpr Ops table = {
            [](const void* at, Args&&... args) -> R { return (*Get(at))(std::forward<Args>(args)...); },
            [](void* to, const void* from) { ::new (to) F*(new F(*Get(from))); },
            [](void* to, void* from) noexcept { ::new (to) F*(Get(from)); Get(from) = nullptr; },
            [](void* at) noexcept { delete Get(at); },
        };
    };

    // Leaves the function empty, so a later Reset or the destructor does not destroy the callable
    // twice.
    void Reset() noexcept
    {
        if (ops)
            ops->destroy(storage);
        ops = nullptr;
    }

    alignas(std::max_align_t) mutable unsigned char storage[Capacity];
    const Ops* ops = nullptr;
};

} // namespace engine
