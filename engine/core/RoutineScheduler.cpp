#include "engine/core/RoutineScheduler.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace engine {

namespace {
// The owner of a routine or delayed call, for its error line; it may be gone by the time the error surfaces.
std::string DescribeOwner(ObjectId owner)
{
    const auto* component = dynamic_cast<const Component*>(Object::Resolve(owner));
    return component ? component->Describe() : "a destroyed component";
}

// Frame deltas are floats summed in a double: a wait of 0.1 s after five 0.02 s frames must count as over.
constexpr double TimeTolerance = 1e-6;
} // namespace

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> done) noexcept
{
    promise_type& p = done.promise();
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept
{
    promise_type& child = handle.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    child.state->current = handle;
    return handle;
}

void Routine::await_resume() const
{
    if (handle && handle.promise().error)
        std::rethrow_exception(handle.promise().error);
}

void RoutineWait::await_suspend(Routine::Handle awaiting) noexcept
{
    RoutineState& s = *awaiting.promise().state;
    const Runtime::Clock& clock = Runtime::Current().Clocks();
    s.kind = kind;
    s.condition = std::move(condition);
    s.operation = operation;
    s.suspendedFrame = clock.frameCount;
    if (kind == WaitKind::ScaledSeconds)
        s.wakeTime = clock.time + seconds;
    else if (kind == WaitKind::UnscaledSeconds)
        s.wakeTime = clock.unscaledTime + seconds;
}

RoutineScheduler::~RoutineScheduler()
{
    collecting = true;
    states.clear();
}

RoutineScheduler& RoutineScheduler::Current() { return Runtime::Current().Routines(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId++;
    state->owner = owner.Id();
    state->current = routine.Release();
    state->root = Routine(state->current);
    state->current.promise().state = state.get();
    RoutineState& ref = *state;
    states.push_back(std::move(state));
    const std::uint64_t id = ref.id;
    Resume(ref);
    Collect();
    return {id};
}

void RoutineScheduler::Resume(RoutineState& s)
{
    s.running = true;
    s.kind = WaitKind::Routine;
    s.current.resume();
    s.running = false;
    auto root = s.root.Release();
    if (root.done()) {
        if (root.promise().error)
            Guarded([&] { std::rethrow_exception(root.promise().error); },
                    [&](const char* what) { Log::Error("A routine of {} failed: {}", DescribeOwner(s.owner), what); });
        s.stopped = true;
    }
    s.root = Routine(root);
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    for (auto& s : states)
        if (s->id == id)
            s->stopped = true;
    Collect();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    bool any = false;
    for (auto& s : states)
        if (s->owner == owner.Id()) {
            s->stopped = true;
            any = true;
        }
    if (any)
        Collect();
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(std::count_if(states.begin(), states.end(), [](auto& s) { return !s->stopped; }));
}

void RoutineScheduler::Collect()
{
    // A routine that is running cannot be destroyed under itself; it goes once its resume returns.
    if (collecting)
        return;
    states.erase(std::remove_if(states.begin(), states.end(), [](auto& s) { return s->stopped && !s->running; }),
                 states.end());
}

void RoutineScheduler::ResumeWhere(bool (*ready)(const RoutineState&, int, double, double))
{
    const Runtime::Clock& clock = Runtime::Current().Clocks();
    collecting = true;
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *states[i];
        if (s.stopped || s.running)
            continue;
        if (!ready(s, clock.frameCount, clock.time, clock.unscaledTime))
            continue;
        if (!Object::IsAlive(s.owner)) {
            s.stopped = true;
            continue;
        }
        Resume(s);
    }
    collecting = false;
    Collect();
}

void RoutineScheduler::ResumeAfterFixedStep()
{
    ResumeWhere([](const RoutineState& s, int, double, double) { return s.kind == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate()
{
    ResumeWhere([](const RoutineState& s, int frame, double time, double unscaled) {
        switch (s.kind) {
        case WaitKind::NextFrame: return s.suspendedFrame < frame;
        case WaitKind::ScaledSeconds: return time + TimeTolerance >= s.wakeTime;
        case WaitKind::UnscaledSeconds: return unscaled + TimeTolerance >= s.wakeTime;
        case WaitKind::Condition: return !s.condition || s.condition();
        case WaitKind::Operation: return !s.operation || s.operation->IsDone();
        default: return false;
        }
    });
}

void RoutineScheduler::ResumeAtEndOfFrame()
{
    ResumeWhere([](const RoutineState& s, int, double, double) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Invoke(Component& owner, const OperationInfo& operation, float delay, float repeatRate)
{
    calls.push_back({owner.Id(), &operation, Runtime::Current().Clocks().time + std::max(0.0f, delay), repeatRate});
}

void RoutineScheduler::CancelInvoke(const Component& owner, const std::string* operation)
{
    for (auto& call : calls)
        if (call.owner == owner.Id() && (!operation || call.operation->name == *operation))
            call.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& operation) const
{
    return std::any_of(calls.begin(), calls.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == owner.Id() && c.operation->name == operation;
    });
}

void RoutineScheduler::RunDueInvokes()
{
    const double now = Runtime::Current().Clocks().time;
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls[i].cancelled || calls[i].dueTime > now + TimeTolerance)
            continue;
        Object* owner = Object::Resolve(calls[i].owner);
        if (!owner) {
            calls[i].cancelled = true;
            continue;
        }
        const OperationInfo* op = calls[i].operation;
        if (calls[i].repeatRate > 0.0f)
            calls[i].dueTime += calls[i].repeatRate;
        else
            calls[i].cancelled = true;
        Guarded([&] { op->call(*owner); }, [&](const char* what) {
            Log::Error("The delayed call \"{}\" of {} failed: {}", op->name, DescribeOwner(calls[i].owner), what);
        });
    }
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const DelayedCall& c) { return c.cancelled; }), calls.end());
}

} // namespace engine
