// The map's costs in the city's own rig (its template): 200 marks, half fixed and half on moving cars, each
// with its edge arrow routine, per frame; the map camera's pass alone (the plane and the 200 sprites into a
// 256 x 256 texture); and a tap on the full map.
#include "bench/HeadlessFrames.h"

#include "src/core/SectorManager.h"
#include "src/map/MarkForMiniMap.h"
#include "src/map/MiniMap.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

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
    // The cars drive round the hero: each keeps its distance, so the steady frame is measured, not marks
    // crossing the minimap's rim.
    void MoveCars()
    {
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 0.3f, 0.0f);
        for (engine::GameObject* car : cars)
            car->transform().SetPosition(turn * car->transform().Position());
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
        scene.MoveCars();
        runtime.Step(Frame);
    }
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        scene.MoveCars();
        runtime.Step(Frame);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_MarksFrame)->Unit(benchmark::kMicrosecond);

// One iteration: a frame with the map camera as the only camera, drawing into a 256 x 256 texture. The time is
// the frame's, up to the swap; the CPU column is the main thread's, which on the software rasteriser includes
// its share of the rasterising (a profile tells the game's own part apart).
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

// One iteration: a tap on the full map once the traffic has started: the nearest of the city's 1,260 road and
// sidewalk points, the ray down onto the plane, and the user mark placed there (or taken away again).
void BM_Tap(benchmark::State& state)
{
    engine::Runtime runtime;
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::GameObject::Create("Sectors")->AddComponent<Game::GlobalComponent::SectorManager>();
    auto* traffic = engine::GameObject::Create("Traffic")->AddComponent<Game::Traffic::TrafficManager>();
    traffic->m_RoadMapCars = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars");
    traffic->m_RoadMapPedestrian = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapPedestrians");
    MapScene scene;
    for (int n = 0; n < 11 * 60; ++n) // the traffic manager starts 10 s after it wakes
        runtime.Step(Frame);
    if (!traffic->Awaked())
        state.SkipWithError("the traffic manager did not start");
    scene.map->ChangeMapSize(true);
    int n = 0;
    for (auto _ : state) {
        scene.map->LocateUserMark({static_cast<float>(n % 7) * 37.0f - 111.0f, 0.0f, static_cast<float>(n % 5) * 41.0f - 82.0f});
        ++n;
    }
    state.counters["points"] = static_cast<double>(traffic->m_RoadMapCars->Count() + traffic->m_RoadMapPedestrian->Count());
}
BENCHMARK(BM_Tap)->Unit(benchmark::kMicrosecond);

} // namespace
