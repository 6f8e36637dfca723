#pragma once

#include <array>
#include <string_view>

namespace engine {

// The places in a frame where engine systems run, in frame order. One frame is: BeforePhysics; each fixed
// step (components' FixedUpdate, then FixedStep systems, then routines waiting for the step); AfterPhysics;
// Start; BeforeUpdate; Update; delayed calls and routines; AfterUpdate; AnimatorMove; AnimatorIK; LateUpdate;
// AfterLateUpdate; Render; end-of-frame routines; deferred destruction; scene loads; EndOfFrame.
enum class FramePhase {
    BeforePhysics,
    FixedStep,       // once per fixed step: the simulation and its contact callbacks
    AfterPhysics,
    BeforeUpdate,    // input and UI events
    AfterUpdate,     // animators, navigation agents
    AnimatorMove,    // root motion
    AnimatorIK,
    AfterLateUpdate, // the audio listener
    Render,
    EndOfFrame,      // the frame's input is spent
};
inline constexpr int FramePhaseCount = 10;

inline constexpr std::array<std::string_view, FramePhaseCount> FramePhaseNames = {
    "BeforePhysics", "FixedStep",  "AfterPhysics",    "BeforeUpdate", "AfterUpdate",
    "AnimatorMove",  "AnimatorIK", "AfterLateUpdate", "Render",       "EndOfFrame",
};

constexpr std::string_view FramePhaseName(FramePhase phase) { return FramePhaseNames[static_cast<int>(phase)]; }

} // namespace engine
