#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct OperationInfo;

// The records of one component's routines and delayed calls are chained from the component, so stopping or
// cancelling them visits only that component's records, however many others exist.
template <typename T>
struct OwnerLink {
    Component* owner = nullptr;
    T* previous = nullptr;
    T* next = nullptr;
};

struct RoutineState {
    std::uint64_t id = 0;
    ObjectId owner; // names the owner in error lines, also once it is gone
    Routine root;
    Routine::Handle current;
    WaitKind kind = WaitKind::NextFrame;
    double wakeTime = 0.0;
    std::function<bool()> condition;
    const AsyncOperation* operation = nullptr;
    int suspendedFrame = -1;
    bool running = false;
    bool stopped = false;
    std::size_t slot = 0; // place in the resume order
    OwnerLink<RoutineState> link;
};

struct DelayedCall {
    const OperationInfo* operation = nullptr;
    double dueTime = 0.0;
    float repeatRate = -1.0f; // below 0: once
    bool cancelled = false;
    OwnerLink<DelayedCall> link;
};

// Runs the routines and delayed calls of all components; owned by the runtime.
class RoutineScheduler {
public:
    // Makes the first records and the coroutine frames' room, so routines started in play allocate nothing
    // until more run at once than ever before.
    RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, std::uint64_t id);
    void StopAll(Component& owner);
    std::size_t RunningCount() const;

    // Resume points of the frame loop.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    void Invoke(Component& owner, const OperationInfo& operation, float delay, float repeatRate);
    void CancelInvoke(Component& owner, const std::string* operation);
    bool IsInvoking(const Component& owner, const std::string& operation) const;
    void RunDueInvokes();

    static RoutineScheduler& Current();

private:
    void Resume(RoutineState& state);
    void ResumeWhere(bool (*ready)(const RoutineState&, int frame, double time, double unscaled));
    // Ends a routine: at once, or once its resume returns when it is running.
    void Finish(RoutineState& state);
    void Discard(RoutineState& state);
    void Compact();
    // Makes `count` more records, all free, and room in the lists for every record made.
    void AddRecords(std::size_t count);
    std::size_t& Waiting(const RoutineState& state) { return waitingFor[static_cast<int>(state.kind)]; }
    void Cancel(DelayedCall& call);
    static RoutineState*& Head(Component& owner, RoutineState&) { return owner.routines; }
    static DelayedCall*& Head(Component& owner, DelayedCall&) { return owner.delayedCalls; }
    template <typename T>
    static void Link(Component& owner, T& item);
    template <typename T>
    static void Unlink(T& item);

    // Records of ended routines, reset for the next start.
    std::vector<RoutineState*> freeStates;
    // In start order; ended routines leave holes until the next compaction.
    std::vector<RoutineState*> states;
    std::size_t holes = 0;
    int resuming = 0; // passes over `states` in progress; no compaction under them
    // Suspended routines by what they wait for: a resume point with none waiting for it skips the pass.
    std::size_t waitingFor[static_cast<int>(WaitKind::Operation) + 1] = {};
    // Delayed calls in the order made; their records are reused once cancelled calls leave the list.
    std::vector<DelayedCall*> calls;
    std::vector<std::unique_ptr<DelayedCall>> callRecords;
    std::vector<DelayedCall*> freeCalls;
    std::uint64_t nextId = 1;
    std::size_t recordCount = 0;
    // Owns every record; last, so the frames its records' routines hold go while the lists above still exist.
    std::vector<std::unique_ptr<RoutineState[]>> recordBlocks;
};

} // namespace engine
