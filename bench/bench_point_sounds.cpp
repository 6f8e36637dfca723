// 100 one-shot sounds a frame at places around the listener, each by a sound object taken from the warm pool
// and given back when its clip (three frames long) has played. One iteration is one whole frame of the runtime:
// the 100 takes, the returns that fall due, and the audio system with the sounds still playing.
#include "bench/AllocationCounter.h"
#include "bench/TempProfile.h"

#include "src/audio/PointSoundManager.h"
#include "src/core/PoolManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using Game::Audio::PointSoundManager;
using Game::Audio::TypeOfSound;

constexpr int SoundsPerFrame = 100;
constexpr float Frame = 1.0f / 60.0f;

void BM_PointSoundsFrame(benchmark::State& state)
{
    bench::TempProfile profile;
    engine::Runtime runtime;
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    auto* pool = engine::GameObject::Create("PoolManager")->AddComponent<Game::GlobalComponent::PoolManager>();
    engine::GameObject* sound = engine::GameObject::Create("PointSound");
    sound->AddComponent<engine::AudioSource>();
    sound->SetActive(false);
    pool->InitPoolingPrefab(*sound, 4 * SoundsPerFrame);

    engine::GameObject* owner = engine::GameObject::Create("PointSounds");
    owner->SetActive(false);
    auto* sounds = owner->AddComponent<PointSoundManager>();
    sounds->pointSound = sound;
    for (int i = 0; i < 3; ++i) {
        PointSoundManager::AudioClipConfig config;
        config.name = "Hit" + std::to_string(i);
        config.clip = std::make_shared<engine::AudioClip>(1, 22050, std::vector<std::int16_t>(1100, 1000 * (i + 1)));
        config.type = TypeOfSound::hit;
        sounds->AudioClips.push_back(std::move(config));
    }
    owner->SetActive(true);

    const auto frame = [&](int n) {
        for (int i = 0; i < SoundsPerFrame; ++i)
            sounds->PlaySoundAtPoint({static_cast<float>(i % 10) * 3.0f - 15.0f, 0, static_cast<float>((i + n) % 10) * 3.0f - 15.0f},
                                     TypeOfSound::hit);
        runtime.Step(Frame);
    };
    for (int n = 0; n < 30; ++n) // the pool, the audio system's lists and the routines reach their working size
        frame(n);
    int n = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state)
        frame(n++);
    bench::ReportAllocations(state, before);
    state.counters["in_use"] = static_cast<double>(pool->GetConfig("PointSound")->ItemsInUse());
}
BENCHMARK(BM_PointSoundsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
