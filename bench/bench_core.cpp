// Per-call cost of the frame loop's component dispatch and of resuming routines.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {
struct Spinner : engine::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Waiter : engine::Component {
    engine::Routine Loop()
    {
        for (;;)
            co_await engine::NextFrame();
    }
};

// One frame with `state.range(0)` objects of one updating component; reported per update call.
void UpdateDispatch(benchmark::State& state)
{
    engine::Runtime runtime;
    const auto count = state.range(0);
    for (int i = 0; i < count; ++i)
        engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    runtime.Step(0.0f); // starts them
    for (auto _ : state)
        runtime.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(UpdateDispatch)->Arg(10000);

// One frame with `state.range(0)` routines waiting for the next frame; reported per resumed routine.
void RoutineResume(benchmark::State& state)
{
    engine::Runtime runtime;
    const auto count = state.range(0);
    for (int i = 0; i < count; ++i) {
        auto* w = engine::GameObject::Create("Waiter")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
    }
    for (auto _ : state)
        runtime.Step(0.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RoutineResume)->Arg(10000);
} // namespace
