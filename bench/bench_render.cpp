// Renderer and UI costs: the headless frame rate (Mesa's software GL) at 1280x720 with 2,000 boxes in view, the
// engine's cost of a frame in a large world of which the camera sees little, the UI's cost per frame with and
// without a canvas, and setting material parameters.
#include "bench/HeadlessFrames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine;

constexpr int BoxCount = 2000;
constexpr int Columns = 50;
constexpr float FrameTime = 1.0f / 60.0f;

GameObject* AddCamera(const Vector3& position, const Vector3& euler)
{
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(position);
    camera->transform().SetEulerAngles(euler);
    camera->AddComponent<Camera>();
    return camera;
}

GameObject* AddBox(const Vector3& position, const std::shared_ptr<Mesh>& mesh)
{
    GameObject* object = GameObject::Create("Box");
    object->transform().SetPosition(position);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    return object;
}

void BuildScene()
{
    AddCamera({0, 30, -40}, {35, 0, 0});
    const auto box = PrimitiveMesh::Shared(PrimitiveType::Box);
    for (int i = 0; i < BoxCount; ++i) {
        const float x = static_cast<float>(i % Columns) - Columns / 2.0f;
        const float z = static_cast<float>(i / Columns);
        GameObject* object = AddBox({x * 1.5f, 0.5f, z * 1.5f}, box);
        object->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        const Color color{0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, 0.3f + 0.7f * static_cast<float>(i % 5) / 4.0f,
                          0.6f, 1.0f};
        object->AddComponent<MeshRenderer>()->GetMaterial().SetColor(color);
    }
}

void BM_HeadlessFrame2000Boxes(benchmark::State& state)
{
    Window window(WindowSettings{"bench", 1280, 720, true, false});
    Runtime runtime;
    runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    BuildScene();
    bench::HeadlessFrames(state, runtime, window, FrameTime);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's own cost (CPU time of the main thread; the rasteriser's threads and waiting for them are left
// out) in a tiny window, so the figure is the CPU side of the frame.
const WindowSettings TinyWindow{"bench", 64, 48, true, false};

// 10,000 boxes on a 100 x 100 grid 10 m apart (a square kilometre of city); the camera looks down at a corner
// and sees a handful of them, so the frame's cost is almost all the culling of the rest.
void BM_Frame10000RenderersFewVisible(benchmark::State& state)
{
    Window window(TinyWindow);
    Runtime runtime;
    runtime.AddSystem(std::make_unique<Renderer>(), Renderer::Phases);
    AddCamera({0, 20, 0}, {90, 0, 0})->GetComponent<Camera>()->SetFarClipPlane(30.0f);
    const auto box = PrimitiveMesh::Shared(PrimitiveType::Box);
    for (int i = 0; i < 10000; ++i)
        AddBox({static_cast<float>(i % 100) * 10.0f, 0.5f, static_cast<float>(i / 100) * 10.0f}, box)
            ->AddComponent<MeshRenderer>();
    bench::HeadlessFrames(state, runtime, window, FrameTime);
}
BENCHMARK(BM_Frame10000RenderersFewVisible)->Unit(benchmark::kMicrosecond);

// 10,000 plain objects; with ui:1 also an event system and the UI renderer, as a game scene has them, with no
// canvas; with ui:2 also a canvas of 100 images. ui:0 is the frame without UI, to subtract.
void BM_UiFrame(benchmark::State& state)
{
    Window window(TinyWindow);
    Runtime runtime;
    if (state.range(0) >= 1) {
        runtime.AddSystem(std::make_unique<ui::UiRenderer>(), {FramePhase::Render});
        GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    }
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("Prop");
    if (state.range(0) >= 2) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();
        for (int i = 0; i < 100; ++i) {
            GameObject* element = GameObject::Create("Image");
            element->transform().SetParent(&canvas->transform(), false);
            auto* rect = element->AddComponent<ui::RectTransform>();
            rect->SetSizeDelta({20, 20});
            rect->SetAnchoredPosition({static_cast<float>(i % 10) * 25.0f, static_cast<float>(i / 10) * 25.0f});
            element->AddComponent<ui::Image>();
        }
    }
    bench::HeadlessFrames(state, runtime, window, FrameTime);
}
BENCHMARK(BM_UiFrame)->DenseRange(0, 2)->ArgName("ui")->Unit(benchmark::kMicrosecond);

void BM_MaterialSetFloatByName(benchmark::State& state)
{
    Material material;
    float value = 0.0f;
    for (auto _ : state) {
        material.SetFloat("_Progress", value);
        value += 1.0f;
        benchmark::DoNotOptimize(material);
    }
}
BENCHMARK(BM_MaterialSetFloatByName);

void BM_MaterialSetFloatById(benchmark::State& state)
{
    Material material;
    const int id = Shader::PropertyToID("_Progress");
    float value = 0.0f;
    for (auto _ : state) {
        material.SetFloat(id, value);
        value += 1.0f;
        benchmark::DoNotOptimize(material);
    }
}
BENCHMARK(BM_MaterialSetFloatById);

} // namespace
