// The map's costs in the city's own rig (its template): 200 marks, half fixed and half on moving cars, each
// with its edge arrow routine, per frame; the map camera's pass alone (the plane and the 200 sprites into a
// 256 x 256 texture); and a tap on the full map.
#include "bench/HeadlessFrames.h"

#include "src/map/MarkForMiniMap.h"
#include "src/map/MiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using Game::MapStuff::MarkForMiniMap;
using Game::MapStuff::MiniMap;

constexpr int Marks = 200;
constexpr float Frame = 1.0f / 60.0f;

// The rig and its marks: every second one rides a car that moves each frame; they lie all round the hero, so
// some are inside the minimap and most show arrows.
struct MapScene {
    MapScene()
    {
        engine::Layers::LoadDefaultTable();
        hero = engine::GameObject::Create("Hero");
        engine::GameObject::Instantiate(*engine::Resources::LoadPrototype("Prefabs/Managers/MiniMap"));
        map = MiniMap::Instance();
        map->SetTarget(hero);
        for (int i = 0; i < Marks; ++i) {
            engine::GameObject* object = engine::GameObject::Create(i % 2 ? "Car" : "Place");
            object->SetActive(false);
            const float angle = static_cast<float>(i) * 0.7f, reach = 20.0f + static_cast<float>(i) * 2.0f;
            object->transform().SetPosition({std::cos(angle) * reach, 0.0f, std::sin(angle) * reach});
            auto* mark = object->AddComponent<MarkForMiniMap>();
            mark->IconImage = "UI/Map/Hospital";
            mark->ArrowImage = "UI/Map/EdgeArrow";
            object->SetActive(true);
            if (i % 2)
                cars.push_back(object);
        }
    }
    void MoveCars(int n)
    {
        for (engine::GameObject* car : cars)
            car->transform().SetPosition(car->transform().Position() + Vector3(std::sin(static_cast<float>(n)) * 0.2f, 0, 0.2f));
    }

    engine::GameObject* hero = nullptr;
    MiniMap* map = nullptr;
    std::vector<engine::GameObject*> cars;
};

// One iteration: the cars move and a whole frame runs (no drawing): the marks follow, the arrows are placed.
void BM_MarksFrame(benchmark::State& state)
{
    engine::Runtime runtime;
    MapScene scene;
    for (int n = 0; n < 30; ++n) { // icons and arrows made, routines and lists at their working size
        scene.MoveCars(n);
        runtime.Step(Frame);
    }
    int n = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        scene.MoveCars(n++);
        runtime.Step(Frame);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_MarksFrame)->Unit(benchmark::kMicrosecond);

// One iteration: a frame with the map camera as the only camera, drawing into a 256 x 256 texture; the CPU time
// of the frame, the software rasteriser's finishing left out of the count.
void BM_MapCameraPass(benchmark::State& state)
{
    engine::Window window(engine::WindowSettings{"bench", 64, 48, true, false});
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<engine::Renderer>(), engine::Renderer::Phases);
    MapScene scene;
    scene.map->MiniMapCamera->SetTargetTexture(std::make_shared<engine::RenderTexture>(256, 256));
    for (int n = 0; n < 30; ++n) {
        runtime.Step(Frame);
        window.SwapBuffers();
    }
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(Frame);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        window.SwapBuffers();
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_MapCameraPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
