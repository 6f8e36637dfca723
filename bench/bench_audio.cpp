// 64 sources playing looping spatial clips around a listener that turns and moves, as a street with traffic,
// sirens and footsteps sounds. One iteration is one whole frame of the runtime; the audio system ranks the
// sounds, shares its voices and updates them through the silent OpenAL output.
#include "bench/AllocationCounter.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(float frequency)
{
    std::vector<std::int16_t> samples(22050);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(12000.0 * std::sin(6.2831853 * frequency * static_cast<double>(i) / 22050.0));
    return std::make_shared<AudioClip>(1, 22050, std::move(samples));
}

// Arguments: sources, voices.
void BM_AudioFrame(benchmark::State& state)
{
    const int sources = static_cast<int>(state.range(0));
    Runtime runtime;
    AudioSystem& audio = *AudioSystem::Current();
    audio.SetVoiceCount(static_cast<int>(state.range(1)));
    GameObject* camera = GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    const std::shared_ptr<AudioClip> clips[] = {Clip(220), Clip(330), Clip(440), Clip(550)};
    for (int i = 0; i < sources; ++i) {
        GameObject* object = GameObject::Create("Source");
        object->transform().SetPosition({static_cast<float>(i % 8) * 6.0f - 21.0f, 0, static_cast<float>(i / 8) * 6.0f - 21.0f});
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(clips[i % 4]);
        source->SetLoop(true);
        source->SetSpatialBlend(1.0f);
        source->SetPriority(64 + (i % 3) * 64);
        source->Play();
    }
    runtime.StepFrames(3, 1.0f / 60.0f); // the device opens, the voices start
    float angle = 0.0f;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        angle += 0.02f;
        camera->transform().SetPositionAndRotation({10.0f * std::sin(angle), 1.7f, 10.0f * std::cos(angle)},
                                                   Quaternion::Euler({0, angle * 57.3f, 0}));
        runtime.Step(1.0f / 60.0f);
    }
    bench::ReportAllocations(state, before);
    state.counters["voices_in_use"] = audio.VoicesInUse();
}
BENCHMARK(BM_AudioFrame)->Args({0, 32})->Args({64, 32})->Args({64, 64})->Unit(benchmark::kMicrosecond);

} // namespace
