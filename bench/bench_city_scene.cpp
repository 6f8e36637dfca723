// The generated city ("Game"): a street-level and a rooftop view drawn headless at 1280x720, with its static
// geometry merged as the scene loads and with every renderer drawn on its own, in the same run, and the same
// views in a city of four times the area; ray casts from street level against its colliders; and the allocations of
// switching on a lamp of the city.
#include "bench/HeadlessFrames.h"
#include "bench/QuadrupleCity.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "src/traffic/TrafficLight.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace engine;

struct View {
    Vector3 position;
    Vector3 euler;
};
// At eye height on a street corner, looking down the avenue; from a roof in a corner of the city, across all of it.
constexpr View Street{{44, 1.7f, 44}, {0, 5, 0}};
constexpr View Rooftop{{-470, 95, -470}, {18, 45, 0}};

void ClearStaticFlags(GameObject& object)
{
    object.SetStatic(false);
    for (Transform* child : object.transform().Children())
        ClearStaticFlags(child->gameObject());
}

// The camera rig puts the camera behind the hero every frame: its other components are stopped, so the camera
// stands where the view puts it.
void PlaceCamera(const View& view)
{
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    for (Transform* t = &camera->transform(); t; t = t->Parent())
        for (Component* component : t->gameObject().GetComponents<Component>())
            if (!dynamic_cast<Camera*>(component))
                component->SetEnabled(false);
    camera->transform().SetPosition(view.position);
    camera->transform().SetEulerAngles(view.euler);
}

// merged: 1 draws the scene as it loads; 0 clears every static flag first, so each renderer draws on its own.
// area: 1 the generated city, 4 the city laid out four times (the view stays at the same corner).
void CityView(benchmark::State& state, const View& view)
{
    Window window(WindowSettings{"bench", 1280, 720, true, false});
    Runtime runtime;
    Renderer& renderer = runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    Layers::LoadDefaultTable();
    if (!SceneManager::LoadSceneNow("Game").IsValid()) {
        state.SkipWithError("the Game scene does not load");
        return;
    }
    if (state.range(1) == 4)
        bench::QuadrupleCity();
    if (state.range(0) == 0)
        ForEachLoadedRoot([](GameObject& root) {
            ClearStaticFlags(root);
            return false;
        });
    PlaceCamera(view);
    // A second of play first, as a player would see it: the physics settles its still objects and the
    // sectors around the camera switch their props, so the frames measured are those of a steady view.
    for (int frame = 0; frame < 60; ++frame)
        runtime.Step(1.0f / 60.0f);
    bench::HeadlessFrames(state, runtime, window);
    state.counters["draw_calls"] = renderer.DrawCalls();
    state.counters["renderers"] = static_cast<double>(MeshRenderer::All().size());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_CityStreetView(benchmark::State& state) { CityView(state, Street); }
void BM_CityRooftopView(benchmark::State& state) { CityView(state, Rooftop); }
// Each view with static batching on and off in the city as it is, and on in a city of four times its area.
void ViewCases(benchmark::internal::Benchmark* view)
{
    view->ArgNames({"merged", "area"})->Args({1, 1})->Args({0, 1})->Args({1, 4});
    view->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_CityStreetView)->Apply(ViewCases);
BENCHMARK(BM_CityRooftopView)->Apply(ViewCases);

// Every object of the city that is switched off but draws when switched on: the lamps of the traffic lights.
// The lamps the traffic lights switch: switched-off renderers below a traffic light (other switched-off
// renderers, such as the GPS route's, build their mesh when they first wake, once a game).
void CollectSwitchedOffLamps(GameObject& object, bool belowALight, std::vector<GameObject*>& out)
{
    belowALight = belowALight || object.GetComponent<Game::Traffic::TrafficLight>();
    if (belowALight && !object.ActiveSelf() && object.GetComponent<MeshRenderer>()) {
        out.push_back(&object);
        return;
    }
    for (Transform* child : object.transform().Children())
        CollectSwitchedOffLamps(child->gameObject(), belowALight, out);
}

// A lamp switched on, one a frame, and off again: the allocations of switching it on. again: 0 each lamp the
// first time it is ever switched on, 1 each lamp that was on and off once before (as the traffic lights go round).
void BM_CityLampSwitchedOn(benchmark::State& state)
{
    Window window(WindowSettings{"bench", 320, 180, true, false});
    Runtime runtime;
    runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    Layers::LoadDefaultTable();
    if (!SceneManager::LoadSceneNow("Game").IsValid()) {
        state.SkipWithError("the Game scene does not load");
        return;
    }
    runtime.Step(1.0f / 60.0f);
    std::vector<GameObject*> lamps;
    ForEachLoadedRoot([&](GameObject& root) {
        CollectSwitchedOffLamps(root, false, lamps);
        return false;
    });
    if (lamps.size() < static_cast<std::size_t>(state.max_iterations)) {
        state.SkipWithError("fewer switched-off lamps than iterations");
        return;
    }
    if (state.range(0) == 1)
        for (GameObject* lamp : lamps) {
            lamp->SetActive(true);
            runtime.Step(1.0f / 60.0f);
            lamp->SetActive(false);
        }
    std::size_t next = 0;
    long long switchingOn = 0;
    for (auto _ : state) {
        GameObject* lamp = lamps[next++];
        const long long before = bench::allocations.load();
        lamp->SetActive(true);
        switchingOn += bench::allocations.load() - before;
        state.PauseTiming();
        runtime.Step(1.0f / 60.0f);
        lamp->SetActive(false);
        state.ResumeTiming();
    }
    state.counters["allocs_per_iter"] = static_cast<double>(switchingOn) / static_cast<double>(state.iterations());
    state.counters["lamps"] = static_cast<double>(lamps.size());
}
BENCHMARK(BM_CityLampSwitchedOn)->ArgName("again")->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Rays from street level all over the city in directions close to the horizontal, 100 m long.
void BM_CityRaycast(benchmark::State& state)
{
    Runtime runtime;
    Layers::LoadDefaultTable();
    if (!SceneManager::LoadSceneNow("Game").IsValid()) {
        state.SkipWithError("the Game scene does not load");
        return;
    }
    Physics::SyncTransforms();
    RandomSource random(8);
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        const Vector3 origin(random.Range(-500.0f, 500.0f), 1.5f, random.Range(-500.0f, 500.0f));
        Vector3 direction = random.onUnitSphere();
        direction.y *= 0.3f;
        rays.emplace_back(origin, direction);
    }
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(rays[i++ & 1023], hit, 100.0f) ? 1 : 0;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityRaycast);

} // namespace
