#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct OperationInfo;

struct RoutineState {
    std::uint64_t id = 0;
    ObjectId owner;
    Routine root;
    Routine::Handle current;
    WaitKind kind = WaitKind::NextFrame;
    double wakeTime = 0.0;
    std::function<bool()> condition;
    const AsyncOperation* operation = nullptr;
    int suspendedFrame = -1;
    bool running = false;
    bool stopped = false;
};

// Runs the routines and delayed calls of all components; owned by the runtime.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(const Component& owner);
    std::size_t RunningCount() const;

    // Resume points of the frame loop.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();
    void ResumeAtEndOfFrame();

    void Invoke(Component& owner, const OperationInfo& operation, float delay, float repeatRate);
    void CancelInvoke(const Component& owner, const std::string* operation);
    bool IsInvoking(const Component& owner, const std::string& operation) const;
    void RunDueInvokes();

    static RoutineScheduler& Current();

private:
    struct DelayedCall {
        ObjectId owner;
        const OperationInfo* operation;
        double dueTime;
        float repeatRate; // below 0: once
        bool cancelled = false;
    };

    void Resume(RoutineState& state);
    void ResumeWhere(bool (*ready)(const RoutineState&, int frame, double time, double unscaled));
    void Collect();

    std::vector<std::unique_ptr<RoutineState>> states;
    std::vector<DelayedCall> calls;
    std::uint64_t nextId = 1;
    bool collecting = false;
};

} // namespace engine
