#pragma once

#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

// A module of the engine stepped by the frame loop (physics, animation, audio, rendering). Owned by the
// runtime; it runs in the frame phases it joined when added (Runtime::AddSystem) and hears the application
// and scene events the components hear.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // One of the joined phases has come; the frame's deltas are in Time (FixedStep: Time::fixedDeltaTime).
    virtual void RunPhase(FramePhase) {}

    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnSceneLoaded(Scene) {}
    virtual void OnSceneUnloaded(Scene) {}
};

// Systems every runtime starts with, registered from their module's own file (as component types are), so the
// core calls into no module above it. A runtime adds them, in the order registered, when it is made.
class StandardSystems {
public:
    using Factory = std::unique_ptr<EngineSystem> (*)();
    struct Entry {
        Factory make;
        std::vector<FramePhase> phases;
    };
    static bool Register(Factory make, std::initializer_list<FramePhase> phases);
    static const std::vector<Entry>& All();
};

} // namespace engine
