#pragma once

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class AsyncOperation;

// What a suspended routine waits for.
enum class WaitKind { NextFrame, ScaledSeconds, UnscaledSeconds, FixedStep, EndOfFrame, Condition, Routine, Operation };

struct RoutineState; // the scheduler's record of one running routine

// A timed sequence written as a C++20 coroutine returning Routine; started with Component::StartRoutine.
//   Routine Fade() { for (...) { ...; co_await NextFrame(); } co_await WaitForSeconds(0.5f); }
// A routine may await another Routine: the inner one runs to its end first.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from per-thread free lists of their size class: a routine started every time an object
        // is enabled or a weapon reloads costs no heap allocation once the lists hold the peak count.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    // Rethrows what the inner routine threw.
    void await_resume() const;

private:
    void Reset()
    {
        if (handle)
            handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Fills the calling thread's frame lists of the common frame sizes, so the first routines of a kind started in
// play find their frames ready.
void ReserveRoutineFrames();

// The waits a routine can await. Each records itself in the scheduler state of the awaiting routine.
struct RoutineWait {
    explicit RoutineWait(WaitKind kind, double seconds = 0.0, std::function<bool()> condition = {},
                         const AsyncOperation* operation = nullptr)
        : kind(kind), seconds(seconds), condition(std::move(condition)), operation(operation)
    {
    }

    WaitKind kind;
    double seconds;
    std::function<bool()> condition;
    const AsyncOperation* operation;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the next frame, after Update.
inline RoutineWait NextFrame() { return RoutineWait(WaitKind::NextFrame); }
// Resumes once this many seconds of scaled game time have passed.
inline RoutineWait WaitForSeconds(float seconds) { return RoutineWait(WaitKind::ScaledSeconds, seconds); }
// Resumes once this many seconds of unscaled time have passed (also while the game is paused).
inline RoutineWait WaitForSecondsRealtime(float seconds) { return RoutineWait(WaitKind::UnscaledSeconds, seconds); }
// Resumes after the next physics step.
inline RoutineWait WaitForFixedUpdate() { return RoutineWait(WaitKind::FixedStep); }
// Resumes at the end of this frame, after drawing (also while the game is paused).
inline RoutineWait WaitForEndOfFrame() { return RoutineWait(WaitKind::EndOfFrame); }
// Resumes on the first frame (after Update) on which the condition holds.
inline RoutineWait WaitUntil(std::function<bool()> condition)
{
    return RoutineWait(WaitKind::Condition, 0.0, std::move(condition));
}
inline RoutineWait WaitWhile(std::function<bool()> condition)
{
    return RoutineWait(WaitKind::Condition, 0.0, [c = std::move(condition)] { return !c(); });
}

} // namespace engine
