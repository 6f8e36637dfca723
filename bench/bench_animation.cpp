// 500 figures of 20 bones, each with an animator of two layers: a base layer blending two clips by a parameter and
// an override layer on the upper body at half weight. One iteration is one whole frame of the runtime.
#include "bench/AllocationCounter.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Paths.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int Figures = 500;
constexpr int Bones = 20;

// Bone i hangs below bone (i - 1) / 2: a small balanced tree, named as paths.
std::vector<std::string> BonePaths()
{
    // A parent's index is below its child's, so its path is already filled in: bone 5 hangs below
    // bone 2, which hangs below bone 0, giving "b0/b2/b5".
    std::vector<std::string> paths(Bones);
    for (int i = 0; i < Bones; ++i)
        paths[i] = i == 0 ? "b0" : paths[(i - 1) / 2] + "/b" + std::to_string(i);
    return paths;
}

// Writes nine evenly spaced keys over one full sine period as a JSON array of [time, value] pairs.
// The phase is a fraction of a turn. First and last key have practically the same value, so the
// looping clip closes without a jump.
std::string Curve(float amplitude, float phase, float length)
{
    std::string keys;
    for (int k = 0; k <= 8; ++k) {
        const float t = length * static_cast<float>(k) / 8.0f;
        keys += fmt::format("{}[{}, {}]", k ? ", " : "", t, amplitude * std::sin(6.2832f * (k / 8.0f + phase)));
    }
    return "[" + keys + "]";
}

void WriteClip(const std::filesystem::path& dir, const std::string& name, float length, float amplitude, float speed)
{
    std::string tracks = fmt::format(R"({{"path": "", "positionZ": [[0, 0, {0}, {0}], [{1}, {2}, {0}, {0}]]}})", speed,
                                     length, speed * length);
    const auto paths = BonePaths();
    // Each bone runs a twentieth of a turn ahead of the one before, so the curves differ from bone
    // to bone; rotationZ has half the swing and a quarter turn more phase.
    for (int i = 0; i < Bones; ++i)
        tracks += fmt::format(R"(, {{"path": "{}", "rotationX": {}, "rotationZ": {}}})", paths[i],
                              Curve(amplitude, 0.05f * i, length), Curve(amplitude * 0.5f, 0.25f + 0.05f * i, length));
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(dir / (name + ".json")) << fmt::format(
        R"({{"type": "AnimationClip", "fields": {{"length": {}, "loop": true, "tracks": [{}]}}}})", length, tracks);
}

// The directory name is fixed, so a later run overwrites the same files. The clip names in the
// controller are relative to the returned directory.
std::filesystem::path WriteContent()
{
    const auto dir = std::filesystem::temp_directory_path() / "bench_animation";
    std::filesystem::create_directories(dir / "Bench");
    WriteClip(dir / "Bench", "Walk", 1.0f, 25.0f, 1.4f);
    WriteClip(dir / "Bench", "Run", 0.7f, 40.0f, 3.5f);
    WriteClip(dir / "Bench", "Wave", 1.3f, 30.0f, 0.0f);
    // Speed stays at its default 0.5, halfway between the thresholds 0 and 1, which keeps both
    // clips of the blend at work.
    std::ofstream(dir / "Bench" / "Figure.json") << R"({"type": "AnimatorController", "fields": {
      "parameters": [{"name": "Speed", "type": "Float", "defaultFloat": 0.5}],
      "layers": [
        {"name": "Base", "states": [{"name": "Move", "blendTree": {"type": "1D", "parameter": "Speed",
          "children": [{"clip": "Bench/Walk", "threshold": 0}, {"clip": "Bench/Run", "threshold": 1}]}}]},
        {"name": "Upper", "weight": 0.5, "mask": ["b0/b2"], "states": [{"name": "Wave", "clip": "Bench/Wave"}]}
      ]}})";
    return dir;
}

void BM_AnimatorFrame(benchmark::State& state)
{
    const auto dir = WriteContent();
    // Has to come before SetController, which names its content relative to this directory.
    Paths::SetDataDirectory(dir.string());
    {
        // The inner scope destroys the runtime and its figures before the data directory is
        // changed back.
        Runtime runtime;
        const auto paths = BonePaths();
        for (int f = 0; f < Figures; ++f) {
            GameObject* figure = GameObject::Create("Figure");
            // Rows of 25, two units apart: figure 26 stands at x 2, z 2.
            figure->transform().SetPosition({static_cast<float>(f % 25) * 2.0f, 0, static_cast<float>(f / 25) * 2.0f});
            std::vector<Transform*> bones(Bones);
            for (int i = 0; i < Bones; ++i) {
                // Names and parents must follow the same rule as BonePaths, since the clips'
                // tracks and the layer mask refer to bones by path.
                GameObject* bone = GameObject::Create(fmt::format("b{}", i));
                bone->transform().SetParent(i == 0 ? &figure->transform() : bones[(i - 1) / 2], false);
                bone->transform().SetLocalPosition({0, 0.2f, 0});
                bones[i] = &bone->transform();
            }
            auto* animator = figure->AddComponent<Animator>();
            animator->SetController("Bench/Figure");
            animator->applyRootMotion = true;
        }
        runtime.StepFrames(3, 1.0f / 60.0f); // bind and warm up
        // Read after the warm-up frames, so that their allocations stay out of the reported
        // figure.
        const long long before = bench::allocations.load();
        for (auto _ : state)
            runtime.Step(1.0f / 60.0f);
        bench::ReportAllocations(state, before);
    }
    Paths::SetDataDirectory({});
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMillisecond);

} // namespace
