// One sector update with 50 listeners, the centre crossing between two sectors or standing in one.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "src/core/SectorManager.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {
using Game::GlobalComponent::SectorManager;

constexpr float Step = 0.02f;

struct World {
    engine::Runtime runtime;
    engine::Transform* camera = nullptr;
    long long told = 0;

    // With a zero period the grid updates on every physics step, so one frame is one update.
    explicit World(bool withSectors)
    {
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        camera = &cameraObject->transform();
        camera->SetPosition(engine::Vector3(90, 0, 50));
        if (!withSectors)
            return;
        engine::GameObject* object = engine::GameObject::Create("Sectors");
        object->SetActive(false);
        auto* sectors = object->AddComponent<SectorManager>();
        sectors->SectorUpdateTime = 0.0f;
        object->SetActive(true);
        for (int i = 0; i < 50; ++i) {
            sectors->AddOnActivateListener([this](std::span<const int> s) { told += static_cast<long long>(s.size()); });
            sectors->AddOnDeactivateListener([this](std::span<const int> s) { told += static_cast<long long>(s.size()); });
        }
    }
};

void Run(benchmark::State& state, World& world, bool crossing)
{
    for (int i = 0; i < 8; ++i) // warm up the reused lists
        world.runtime.Step(Step);
    float offset = 20.0f;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (crossing) { // 55 and 56 in turn
            world.camera->SetPosition(world.camera->Position() + engine::Vector3(offset, 0, 0));
            offset = -offset;
        }
        world.runtime.Step(Step);
    }
    bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(world.told);
}

// The frame around the update, without a grid: subtract it from the two below.
void EmptyFrame(benchmark::State& state)
{
    World world(false);
    Run(state, world, true);
}
BENCHMARK(EmptyFrame);

void SectorUpdateCrossing(benchmark::State& state)
{
    World world(true);
    Run(state, world, true);
}
BENCHMARK(SectorUpdateCrossing);

void SectorUpdateSteady(benchmark::State& state)
{
    World world(true);
    Run(state, world, false);
}
BENCHMARK(SectorUpdateSteady);
} // namespace
