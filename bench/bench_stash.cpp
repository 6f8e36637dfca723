// The generated city ("Game") with its stash of street props: a frame in which the sector grid moves the
// active block to the next sector (three sectors' props hidden, three shown) or from one corner of the city to
// the other (a whole block hidden, another shown), beside the same frames with the stash switched off (every
// prop shown, nothing toggled), and a frame with the centre standing still in each case. The stash switches at
// most its budget of props a frame, so a crossing costs a few frames a little each. "worst_frame_us": the main
// thread's CPU in the costliest frame timed; "frames_over_1ms": how many frames cost more than that.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/props/StashManager.h"

#include "bench/AllocationCounter.h"
#include "bench/ThreadClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace engine;

constexpr float Step = 0.02f;
const Vector3 CornerA{-450, 20, -450};
const Vector3 CornerB{450, 20, 450};
const Vector3 NextToA{-350, 20, -450};

// stash: 1 keeps the scene's stash; 0 takes it out before it starts, so every prop stays shown.
// crossing: 0 leaves the centre in one corner; 1 moves it to the next sector and back, one move a frame;
// 2 moves it between the two corners.
void StashedCity(benchmark::State& state)
{
    Runtime runtime;
    Layers::LoadDefaultTable();
    if (!SceneManager::LoadSceneNow("Game").IsValid()) {
        state.SkipWithError("the Game scene does not load");
        return;
    }
    auto* grid = FindObjectOfType<Game::GlobalComponent::SectorManager>();
    grid->SectorUpdateTime = 0.0f; // an update on every physics step, so one frame is one update
    if (state.range(0) == 0)
        FindObjectOfType<Game::GlobalComponent::StashManager>()->gameObject().SetActive(false);
    Transform& camera = GameObject::FindWithTag("MainCamera")->transform();
    camera.SetPosition(CornerA);
    // A minute of play first, then on until the pools have made nothing for 10 s: the traffic's pools fill one
    // object every 0.6 s for a while after it starts, which would count as the crossing's.
    const auto& pools = Game::GlobalComponent::PoolManager::Instance();
    for (int i = 0, quiet = 0, made = 0; i < 3000 || (quiet < 500 && i < 15000); ++i, ++quiet) {
        runtime.Step(Step);
        if (pools.TotalItemsCount != made)
            quiet = 0;
        made = pools.TotalItemsCount;
    }
    bool atA = true;
    double worst = 0.0;
    int over = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (state.range(1) != 0) {
            atA = !atA;
            camera.SetPosition(atA ? CornerA : state.range(1) == 1 ? NextToA : CornerB);
        }
        const double start = bench::ThreadCpuMs();
        runtime.Step(Step);
        const double frame = bench::ThreadCpuMs() - start;
        worst = std::max(worst, frame);
        over += frame > 1.0 ? 1 : 0;
    }
    bench::ReportAllocations(state, before);
    state.counters["worst_frame_us"] = worst * 1e3;
    state.counters["frames_over_1ms"] = over;
}
BENCHMARK(StashedCity)->ArgNames({"stash", "crossing"})->ArgsProduct({{1, 0}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

} // namespace
