// Navigation on the generated city: the bake of its colliders on one and on six threads, loading the
// committed cache, 50 m paths, corner to corner and unreachable goals, 200 agents stepped, and a car's
// carving obstacle moved and re-carved.
#include "AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/Navigation.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationObstacle.h"
#include "engine/navigation/NavigationWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {
using namespace engine;

// One loaded city for the benchmarks that do not load it themselves.
Runtime& City()
{
    static std::unique_ptr<Runtime> runtime = [] {
        Layers::LoadDefaultTable();
        auto r = std::make_unique<Runtime>();
        SceneManager::LoadSceneNow("Game");
        NavigationWorld::Current().Mesh();
        return r;
    }();
    return *runtime;
}

// A point of the mesh near (x, z), if there is one.
std::optional<Vector3> OnMesh(float x, float z)
{
    NavigationHit hit;
    if (Navigation::SamplePosition({x, 0.5f, z}, hit, 3.0f, Navigation::AllAreas))
        return hit.position;
    return std::nullopt;
}

// Pairs of points of the mesh `length` apart, drawn from a seeded stream.
std::vector<std::pair<Vector3, Vector3>> Pairs(float length, int count)
{
    Random::InitState(49);
    std::vector<std::pair<Vector3, Vector3>> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        const float x = Random::Range(-450.0f, 450.0f), z = Random::Range(-450.0f, 450.0f);
        const float angle = Random::Range(0.0f, 6.2831853f);
        const auto a = OnMesh(x, z);
        const auto b = OnMesh(x + std::cos(angle) * length, z + std::sin(angle) * length);
        if (a && b)
            pairs.emplace_back(*a, *b);
    }
    return pairs;
}

// Registered first: it makes runtimes of its own, so it runs before the shared city exists.
void BM_LoadCommittedCache(benchmark::State& state)
{
    Layers::LoadDefaultTable();
    std::optional<Runtime> runtime;
    for (auto _ : state) {
        state.PauseTiming();
        runtime.reset();
        runtime.emplace();
        SceneManager::LoadSceneNow("Game");
        state.ResumeTiming();
        benchmark::DoNotOptimize(NavigationWorld::Current().Mesh());
    }
}
BENCHMARK(BM_LoadCommittedCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BakeCity(benchmark::State& state)
{
    City();
    NavigationWorld& world = NavigationWorld::Current();
    for (auto _ : state)
        world.Rebake(static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BakeCity)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(2);

void RunPaths(benchmark::State& state, const std::vector<std::pair<Vector3, Vector3>>& pairs)
{
    NavigationPath path;
    std::size_t i = 0;
    int partial = 0;
    for (auto _ : state) {
        const auto& [from, to] = pairs[i++ % pairs.size()];
        benchmark::DoNotOptimize(Navigation::CalculatePath(from, to, Navigation::AllAreas, path));
        partial += path.Status() == NavigationPathStatus::PathPartial;
    }
    state.counters["partial"] = benchmark::Counter(partial, benchmark::Counter::kAvgIterations);
}

void BM_Path50m(benchmark::State& state)
{
    City();
    RunPaths(state, Pairs(50.0f, 200));
}
BENCHMARK(BM_Path50m)->Unit(benchmark::kMicrosecond);

void BM_PathCornerToCorner(benchmark::State& state)
{
    City();
    // The street points nearest the south-west and north-east corners (the very corners lie in closed
    // yards): each reached whole from the hero's start, though across the city the bounded search may stop
    // short (the partial counter).
    NavigationPath path;
    const auto start = OnMesh(-42, -45);
    const auto onStreet = [&](const std::optional<Vector3>& p) {
        return p && start && Navigation::CalculatePath(*start, *p, Navigation::AllAreas, path) &&
               path.Status() == NavigationPathStatus::PathComplete;
    };
    for (float inset = 470.0f; inset > 300.0f; inset -= 5.0f) {
        const auto a = OnMesh(-inset, -inset), b = OnMesh(inset, inset);
        if (onStreet(a) && onStreet(b)) {
            state.counters["inset"] = inset;
            RunPaths(state, {{*a, *b}});
            return;
        }
    }
    state.SkipWithError("no street near the city's corners");
}
BENCHMARK(BM_PathCornerToCorner)->Unit(benchmark::kMicrosecond);

// The roof of a tall building downtown: on the mesh but cut off from the streets.
void BM_PathUnreachable(benchmark::State& state)
{
    City();
    const auto from = OnMesh(-42, -45);
    NavigationHit roof;
    if (!from || !Navigation::SamplePosition({0, 200, 0}, roof, 200.0f, Navigation::AllAreas)) {
        state.SkipWithError("no roof found");
        return;
    }
    RunPaths(state, {{*from, roof.position}});
}
BENCHMARK(BM_PathUnreachable)->Unit(benchmark::kMicrosecond);

void BM_Agents200(benchmark::State& state)
{
    City();
    NavigationWorld& world = NavigationWorld::Current();
    const auto pairs = Pairs(50.0f, 200);
    std::vector<GameObject*> objects;
    for (const auto& [from, to] : pairs) {
        GameObject* o = GameObject::Create("Walker");
        o->transform().SetPosition(from);
        o->AddComponent<NavigationAgent>()->SetDestination(to);
        objects.push_back(o);
    }
    world.Step(1.0f / 60.0f); // the paths are found in the first step
    const long long before = bench::allocations.load();
    for (auto _ : state)
        world.Step(1.0f / 60.0f);
    bench::ReportAllocations(state, before);
    for (GameObject* o : objects)
        Object::DestroyImmediate(o);
}
BENCHMARK(BM_Agents200)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A parked car's box carved beside the hero's start, moved 0.5 m each step and re-carved in that step.
void BM_ObstacleMoved(benchmark::State& state)
{
    City();
    NavigationWorld& world = NavigationWorld::Current();
    GameObject* car = GameObject::Create("Car");
    car->transform().SetPosition({-45.6f, 0, -42});
    auto* obstacle = car->AddComponent<NavigationObstacle>();
    obstacle->center = {0, 0.95f, 0};
    obstacle->size = {1.8f, 1.1f, 4.2f};
    obstacle->carving = true;
    obstacle->carveOnlyStationary = false;
    world.Step(1.0f / 60.0f);
    float z = -42.0f;
    for (auto _ : state) {
        z += 0.5f;
        car->transform().SetPosition({-45.6f, 0, z > 40.0f ? (z = -42.0f) : z});
        world.Step(1.0f / 60.0f);
    }
    Object::DestroyImmediate(car);
    world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_ObstacleMoved)->Unit(benchmark::kMicrosecond)->Iterations(100);

} // namespace
