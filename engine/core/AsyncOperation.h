#pragma once

#include "engine/core/Routine.h"

namespace engine {

// Progress of work spread over frames (asynchronous scene loads). Routines can await it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool IsDone() const { return done; }
    // 0..1; scene loads stop at 0.9 while activation is held back.
    float Progress() const { return progress; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool value) { allowActivation = value; }

    RoutineWait operator co_await() const { return RoutineWait(WaitKind::Operation, 0.0, {}, this); }

protected:
    friend class Runtime;
    bool done = false;
    float progress = 0.0f;
    bool allowActivation = true;
};

} // namespace engine
