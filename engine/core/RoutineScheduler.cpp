/*
 * Runs coroutines and timed calls on behalf of components. Starting a routine takes a free record,
 * chains it to its owner and runs it at once to its first wait; the wait writes its kind and wake
 * data into the record, and a later pass resumes the records whose wait is over. Nested routines
 * share their root's record, which points at the innermost one as the next to resume. The waiting
 * counts cover suspended records only, so a record leaves its count before it runs and joins one
 * again after. Delayed calls use similar reusable records, in a list of their own.
 */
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
// Records made with the scheduler: more than the city runs at once (every NPC's reload and blow included).
constexpr std::size_t FirstRecords = 512;
} // namespace

// With a parent, control goes straight to it and the record points back at it. Without one the
// root has ended, and the no-op coroutine hands control back to Resume.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> done) noexcept
{
    promise_type& p = done.promise();
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    return std::noop_coroutine();
}

// The child takes on the awaiting routine's record, so a wait inside it is written there and a
// later resume enters the child directly, not through its parents.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept
{
    promise_type& child = handle.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    child.state->current = handle;
    return handle;
}

// Throws a child's error in the routine that awaited it, which may catch it; an error left in the
// root is logged by Resume.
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
    // The wake time is absolute: 0.5 s awaited at time 2.0 gives 2.5, so each pass only has to
    // compare it with the clock.
    if (kind == WaitKind::ScaledSeconds)
        s.wakeTime = clock.time + seconds;
    else if (kind == WaitKind::UnscaledSeconds)
        s.wakeTime = clock.unscaledTime + seconds;
}

// New items go in front, so a component's chain runs from newest to oldest.
template <typename T>
void RoutineScheduler::Link(Component& owner, T& item)
{
    T*& head = Head(owner, item);
    item.link = {&owner, nullptr, head};
    if (head)
        head->link.previous = &item;
    head = &item;
}

template <typename T>
void RoutineScheduler::Unlink(T& item)
{
    // An item already unlinked has no owner, so a second call does nothing. Resume relies on this
    // when Finish has unlinked a routine in the middle of its run.
    if (!item.link.owner)
        return;
    T*& head = Head(*item.link.owner, item);
    if (item.link.previous)
        item.link.previous->link.next = item.link.next;
    else
        head = item.link.next;
    if (item.link.next)
        item.link.next->link.previous = item.link.previous;
    item.link = {};
}

RoutineScheduler::RoutineScheduler()
{
    AddRecords(FirstRecords);
    ReserveRoutineFrames();
}

RoutineScheduler& RoutineScheduler::Current() { return Runtime::Current().Routines(); }

void RoutineScheduler::AddRecords(std::size_t count)
{
    auto block = std::make_unique<RoutineState[]>(count);
    recordCount += count;
    // Compaction keeps the holes under half of `states`, so twice the records is all it can hold.
    freeStates.reserve(recordCount);
    states.reserve(recordCount * 2);
    for (std::size_t i = count; i-- > 0;)
        freeStates.push_back(&block[i]);
    recordBlocks.push_back(std::move(block));
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine)
{
    if (!routine.Valid())
        return {};
    if (freeStates.empty())
        AddRecords(recordCount); // more at once than ever: double the records
    RoutineState& ref = *freeStates.back();
    freeStates.pop_back();
    ref.id = nextId++;
    ref.owner = owner.Id();
    ref.current = routine.Release();
    ref.root = Routine(ref.current);
    ref.current.promise().state = &ref;
    ref.slot = states.size();
    Link(owner, ref);
    states.push_back(&ref);
    ++Waiting(ref);
    // Copied first: a routine that ends without waiting has its record reset inside Resume, and
    // its id would then read 0.
    const std::uint64_t id = ref.id;
    Resume(ref);
    return {id};
}

void RoutineScheduler::Resume(RoutineState& s)
{
    --Waiting(s);
    s.running = true;
    // This kind satisfies no resume point; a wait inside the routine replaces it with its own.
    s.kind = WaitKind::Routine;
    s.current.resume();
    s.running = false;
    // Released and wrapped again only to read the root's handle; the record goes on owning the
    // frame.
    auto root = s.root.Release();
    s.root = Routine(root);
    if (root.done()) {
        if (root.promise().error)
            Guarded([&] { std::rethrow_exception(root.promise().error); },
                    [&](const char* what) { Log::Error("A routine of {} failed: {}", DescribeOwner(s.owner), what); });
        s.stopped = true;
    }
    // A routine stopped during its own run ends here too, now that control has left its frame and
    // the frame can be destroyed.
    if (s.stopped) {
        Unlink(s);
        Discard(s);
    } else {
        ++Waiting(s);
    }
}

// A running routine's frame cannot be destroyed under it, so it is only marked and unlinked, and
// Resume discards it.
void RoutineScheduler::Finish(RoutineState& s)
{
    s.stopped = true;
    Unlink(s);
    if (!s.running) {
        --Waiting(s);
        Discard(s);
    }
}

void RoutineScheduler::Discard(RoutineState& s)
{
    // The slot is emptied before the frame goes, so whatever its destruction runs sees the routine gone; the
    // record is kept for the next start.
    states[s.slot] = nullptr;
    ++holes;
    s = RoutineState{};
    freeStates.push_back(&s);
    // With 10 slots, 5 holes are left alone and a sixth brings on the compaction.
    if (!resuming && holes * 2 > states.size())
        Compact();
}

// Moves the survivors forward in their order and rewrites each slot, which Discard needs to empty
// the right entry.
void RoutineScheduler::Compact()
{
    std::size_t kept = 0;
    for (RoutineState* s : states)
        if (s) {
            s->slot = kept;
            states[kept++] = s;
        }
    states.resize(kept);
    holes = 0;
}

void RoutineScheduler::Stop(Component& owner, std::uint64_t id)
{
    for (RoutineState* s = owner.routines; s; s = s->link.next)
        if (s->id == id) {
            Finish(*s);
            return;
        }
}

void RoutineScheduler::StopAll(Component& owner)
{
    // Finish unlinks the head even when that routine is running, so the loop moves on.
    while (RoutineState* s = owner.routines)
        Finish(*s);
}

std::size_t RoutineScheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(states.begin(), states.end(), [](auto& s) { return s && !s->stopped; }));
}

void RoutineScheduler::ResumeWhere(bool (*ready)(const RoutineState&, int, double, double))
{
    const Runtime::Clock& clock = Runtime::Current().Clocks();
    ++resuming;
    // Routines started during the pass land beyond this count; Start has already run them to their
    // first wait.
    const std::size_t count = states.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* s = states[i];
        if (!s || s->running || !ready(*s, clock.frameCount, clock.time, clock.unscaledTime))
            continue;
        Resume(*s);
    }
    // Only the outermost pass compacts, since moving slots in an inner one would upset the index
    // of the outer.
    if (--resuming == 0 && holes * 2 > states.size())
        Compact();
}

void RoutineScheduler::ResumeAfterFixedStep()
{
    if (!waitingFor[static_cast<int>(WaitKind::FixedStep)])
        return;
    ResumeWhere([](const RoutineState& s, int, double, double) { return s.kind == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeAfterUpdate()
{
    ResumeWhere([](const RoutineState& s, int frame, double time, double unscaled) {
        switch (s.kind) {
        // A routine that began waiting in frame 7 is passed over for the rest of frame 7 and goes
        // on in frame 8.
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
    if (!waitingFor[static_cast<int>(WaitKind::EndOfFrame)])
        return;
    ResumeWhere([](const RoutineState& s, int, double, double) { return s.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Invoke(Component& owner, const OperationInfo& operation, float delay, float repeatRate)
{
    if (freeCalls.empty()) {
        callRecords.push_back(std::make_unique<DelayedCall>());
        freeCalls.push_back(callRecords.back().get());
    }
    DelayedCall& call = *freeCalls.back();
    freeCalls.pop_back();
    call.operation = &operation;
    call.dueTime = Runtime::Current().Clocks().time + std::max(0.0f, delay);
    call.repeatRate = repeatRate;
    call.cancelled = false;
    Link(owner, call);
    calls.push_back(&call);
}

// The marked record stays in the list until RunDueInvokes sweeps it, so a pass in progress keeps
// its indexes.
void RoutineScheduler::Cancel(DelayedCall& call)
{
    call.cancelled = true;
    Unlink(call);
}

void RoutineScheduler::CancelInvoke(Component& owner, const std::string* operation)
{
    for (DelayedCall* call = owner.delayedCalls; call;) {
        // Read before Cancel, which clears the link.
        DelayedCall* next = call->link.next;
        if (!operation || call->operation->name == *operation)
            Cancel(*call);
        call = next;
    }
}

bool RoutineScheduler::IsInvoking(const Component& owner, const std::string& operation) const
{
    for (const DelayedCall* call = owner.delayedCalls; call; call = call->link.next)
        if (call->operation->name == operation)
            return true;
    return false;
}

void RoutineScheduler::RunDueInvokes()
{
    const double now = Runtime::Current().Clocks().time;
    // Calls made by the operations below wait for the next pass, even with no delay.
    const std::size_t count = calls.size();
    for (std::size_t i = 0; i < count; ++i) {
        DelayedCall& call = *calls[i];
        if (call.cancelled || call.dueTime > now + TimeTolerance)
            continue;
        Component& owner = *call.link.owner;
        const OperationInfo* op = call.operation;
        // A repeat counts from its old due time, so it does not drift, and runs once a pass: due
        // at 1.0 with a rate of 0.1, at time 1.35 it runs once and is next due at 1.1. A single
        // call is cancelled before it runs, so its operation can invoke itself again.
        if (call.repeatRate > 0.0f)
            call.dueTime += call.repeatRate;
        else
            Cancel(call);
        // Taken before the call, which may destroy the owner.
        const ObjectId ownerId = owner.Id();
        Guarded([&] { op->call(owner); }, [&](const char* what) {
            Log::Error("The delayed call \"{}\" of {} failed: {}", op->name, DescribeOwner(ownerId), what);
        });
    }
    std::size_t kept = 0;
    for (DelayedCall* call : calls) {
        if (call->cancelled)
            freeCalls.push_back(call);
        else
            calls[kept++] = call;
    }
    calls.resize(kept);
}

} // namespace engine
