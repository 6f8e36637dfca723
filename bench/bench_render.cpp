// Frame rate of the headless renderer (Mesa's software GL) at 1280x720 with 2,000 boxes in view.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int BoxCount = 2000;
constexpr int Columns = 50;

void BuildScene()
{
    using namespace engine;
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 30, -40});
    camera->transform().SetEulerAngles({35, 0, 0});
    camera->AddComponent<Camera>();

    const auto box = PrimitiveMesh::Shared(PrimitiveType::Box);
    for (int i = 0; i < BoxCount; ++i) {
        GameObject* object = GameObject::Create("Box");
        const float x = static_cast<float>(i % Columns) - Columns / 2.0f;
        const float z = static_cast<float>(i / Columns);
        object->transform().SetPosition({x * 1.5f, 0.5f, z * 1.5f});
        object->transform().SetEulerAngles({0, static_cast<float>(i * 17 % 90), 0});
        object->AddComponent<MeshFilter>()->SetSharedMesh(box);
        const Color color{0.3f + 0.7f * static_cast<float>(i % 7) / 6.0f, 0.3f + 0.7f * static_cast<float>(i % 5) / 4.0f,
                          0.6f, 1.0f};
        object->AddComponent<MeshRenderer>()->GetMaterial().SetColor(color);
    }
}

void BM_HeadlessFrame2000Boxes(benchmark::State& state)
{
    engine::Window window(engine::WindowSettings{"bench", 1280, 720, true, false});
    engine::Runtime runtime;
    runtime.AddSystem(std::make_unique<engine::Renderer>(), engine::Renderer::Phases);
    BuildScene();
    runtime.Step(1.0f / 60.0f); // first frame uploads the mesh and builds the shader
    window.SwapBuffers();
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
        window.SwapBuffers(); // waits for the software rasteriser to finish the frame
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame2000Boxes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
