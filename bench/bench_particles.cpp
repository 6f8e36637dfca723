// Particle costs on the main thread: 200 systems of 100 particles each simulated every frame; simulated and built
// into the quads the renderer uploads (the engine's whole share of drawing them); and simulated and drawn in
// view of a camera by the software GL (CPU time of the main thread in a tiny window, so the rasteriser's
// threads and the fill are left out, but the driver's vertex work on the main thread is in). The frames
// without systems are there to subtract.
#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr int SystemCount = 200;
constexpr float FrameTime = 1.0f / 60.0f;
const WindowSettings TinyWindow{"bench", 64, 48, true, false};

// 200 fountains on a 20 x 10 grid, each keeping 100 particles alive (50 a second living 2 s).
std::vector<ParticleSystem*> AddSystems()
{
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < SystemCount; ++i) {
        GameObject* object = GameObject::Create("Fountain");
        object->transform().SetPosition({static_cast<float>(i % 20) * 3.0f - 30.0f, 0, static_cast<float>(i / 20) * 3.0f});
        object->transform().SetEulerAngles({-90, 0, 0});
        auto* system = object->AddComponent<ParticleSystem>();
        system->SetRateOverTime(50.0f);
        system->SetStartLifetime(2.0f);
        system->SetStartSpeed(FloatRange(1.0f, 3.0f));
        system->SetStartSize(FloatRange(0.1f, 0.3f));
        system->SetGravityModifier(0.3f);
        system->SetSimulationSpace(ParticleSystemSimulationSpace::World);
        system->ColorOverLifetime().colorKeys = {{0.0f, Color::White()}, {1.0f, Color(1, 1, 1, 0)}};
        system->Simulate(3.0f);
        systems.push_back(system);
    }
    return systems;
}

void Frames(benchmark::State& state, Runtime& runtime, Window* window)
{
    for (int i = 0; i < 10; ++i) // buffers grow to their size
        runtime.Step(FrameTime);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        runtime.Step(FrameTime);
        if (window)
            window->SwapBuffers();
    }
    bench::ReportAllocations(state, before);
}

// particles:0 is the frame without systems; 1 with them.
void BM_ParticlesSimulated(benchmark::State& state)
{
    Runtime runtime;
    if (state.range(0))
        AddSystems();
    Frames(state, runtime, nullptr);
}
BENCHMARK(BM_ParticlesSimulated)->DenseRange(0, 1)->ArgName("particles")->Unit(benchmark::kMicrosecond);

void BM_ParticlesSimulatedAndBuilt(benchmark::State& state)
{
    Runtime runtime;
    const std::vector<ParticleSystem*> systems = AddSystems();
    const EffectView view{{0, 20, -30}, Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    EffectMesh mesh;
    auto frame = [&] {
        runtime.Step(FrameTime);
        mesh.Clear();
        for (const ParticleSystem* system : systems)
            system->BuildGeometry(view, mesh);
        benchmark::DoNotOptimize(mesh.Vertices().data());
    };
    for (int i = 0; i < 10; ++i)
        frame();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        frame();
    bench::ReportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(mesh.QuadCount());
}
BENCHMARK(BM_ParticlesSimulatedAndBuilt)->Unit(benchmark::kMicrosecond);

void BM_ParticlesSimulatedAndDrawn(benchmark::State& state)
{
    Window window(TinyWindow);
    Runtime runtime;
    runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    GameObject* camera = GameObject::Create("Camera");
    camera->transform().SetPosition({0, 20, -30});
    camera->transform().SetEulerAngles({30, 0, 0});
    camera->AddComponent<Camera>();
    if (state.range(0))
        AddSystems();
    Frames(state, runtime, &window);
}
BENCHMARK(BM_ParticlesSimulatedAndDrawn)->DenseRange(0, 1)->ArgName("particles")->Unit(benchmark::kMicrosecond);

} // namespace
