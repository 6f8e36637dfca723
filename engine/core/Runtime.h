#pragma once

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AssetStore;

// The world and its frame loop: owns every game object, the scenes, the clocks, the routines and the engine
// systems. One runtime exists at a time (the game makes one at start; each test makes its own). The loop is
// stepped by Step(delta), so tests drive it frame by frame without a window and without sleeping.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();
    // Distinguishes runtimes made one after another (game statics keyed to one run reset with it).
    std::uint64_t Generation() const { return generation; }

    // One frame of `unscaledDelta` seconds, in the order FramePhase describes: physics steps as the accumulated
    // scaled time asks, Start, Update, routines and delayed calls, LateUpdate, drawing, end-of-frame routines,
    // deferred destruction, pending scene loads, each with the systems of its phases.
    void Step(float unscaledDelta);
    // Steps `frames` frames of `delta` seconds each.
    void StepFrames(int frames, float delta);

    // Takes ownership of an engine module, which runs in the phases it joins here; within a phase, systems
    // run in the order added. Every system hears the application and scene events.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system, std::initializer_list<FramePhase> phases = {})
    {
        T& ref = *system;
        AdoptSystem(std::move(system), std::span<const FramePhase>(phases.begin(), phases.size()));
        return ref;
    }
    template <typename T>
    T* FindSystem() const
    {
        for (auto& s : systems)
            if (auto* typed = dynamic_cast<T*>(s.get()))
                return typed;
        return nullptr;
    }

    RoutineScheduler& Routines() { return routines; }
    AssetStore& Assets();

    // Application events, delivered to every live component, then to every system.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Clocks (read through Time).
    struct Clock {
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1.0f;
        float maximumDeltaTime = 1.0f / 3.0f;
        double time = 0.0;
        double fixedTime = 0.0;
        double unscaledTime = 0.0;
        double realtime = 0.0;
        double levelLoadTime = 0.0;
        double fixedAccumulator = 0.0;
        int frameCount = 0;
        bool inFixedStep = false;
    };
    Clock& Clocks() { return clock; }
    const Clock& Clocks() const { return clock; }

    // The engine's own side: the objects, the scenes and their lists (engine/core/internal/RuntimeInternal.h).
    class Internal;
    Internal& Internals() { return *internal; }

private:
    void AdoptSystem(std::unique_ptr<EngineSystem> system, std::span<const FramePhase> phases);
    void RunSystems(FramePhase phase);
    // Application and scene events go to every system after the components; one that throws is logged.
    void SendToSystems(const char* stepName, const std::function<void(EngineSystem&)>& send);
    void AdvanceClocks(float unscaledDelta);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdate();
    void RunLateUpdate();
    void FinishFrame();

    Clock clock;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::vector<EngineSystem*> phaseSystems[FramePhaseCount];
    std::unique_ptr<AssetStore> assets;
    std::unique_ptr<Internal> internal;
    Runtime* previous = nullptr;
    std::uint64_t generation;
};

} // namespace engine
