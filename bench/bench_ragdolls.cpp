// Knocked-down bodies in the generated city: 20 of the city's pedestrians lying as ragdolls that wait to get up
// (their status, bone receivers and the once-a-second check), against the same 20 ragdolls lying as corpses,
// whose physics is the same; the 20 falling and getting up over and over; and one knock-down and one hand-back
// with the pools warm.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "src/core/PoolManager.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/HumanoidStatusNPC.h"
#include "src/npc/RagdollWakeUper.h"

#include "bench/AllocationCounter.h"
#include "bench/TempProfile.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using Game::GlobalComponent::PoolManager;
using Game::NPC::HumanoidStatusNPC;

constexpr float Step = 0.02f;
constexpr int Bodies = 20;

struct Street {
    bench::TempProfile profile;
    engine::Runtime runtime;
    std::vector<HumanoidStatusNPC*> npcs;

    Street()
    {
        engine::Layers::LoadDefaultTable();
        engine::SceneManager::LoadSceneNow("Game");
        runtime.Step(Step);
        engine::GameObject& civilian = *engine::Resources::LoadPrototype("Prefabs/NPC/CowardCivilian");
        auto& pool = PoolManager::Instance();
        // Room for every body, its ragdoll and its wake-up, made before the measure as a level's loading would,
        // beside what the city already has out (its placed NPCs' brains).
        for (const char* path : {"Prefabs/NPC/CowardCivilian", "Prefabs/NPC/NpcRagdoll", "Prefabs/NPC/RagdollWakeUp",
                                 "Prefabs/NPC/RagdollChestSensor", "Prefabs/NPC/Brains/SimpleBrain"}) {
            engine::GameObject& prefab = *engine::Resources::LoadPrototype(path);
            const PoolManager::PoolConfig* config = pool.GetConfig(prefab);
            const int out = config ? config->ItemsInUse() : 0;
            pool.FillPool(prefab, out + Bodies + 2);
            pool.GetConfig(prefab)->MaximumCount = out + Bodies + 10;
        }
        const auto& status = dynamic_cast<const HumanoidStatusNPC&>(*civilian.GetComponent<Game::NPC::BaseNPC>()->StatusNpc);
        status.PrepareRagdolls(pool);
        for (int i = 0; i < Bodies; ++i) {
            engine::GameObject* npc = pool.GetFromPool(civilian, {-60.0f + static_cast<float>(i) * 3.0f, 0.15f, -47.5f});
            npcs.push_back(dynamic_cast<HumanoidStatusNPC*>(npc->GetComponent<Game::NPC::BaseNPC>()->StatusNpc.Get()));
        }
        for (int i = 0; i < 10; ++i)
            runtime.Step(Step);
    }

    // Every body down, able to get up or as a corpse.
    void KnockDown(bool canWakeUp)
    {
        for (HumanoidStatusNPC* npc : npcs)
            npc->ReplaceOnRagdoll(canWakeUp);
        for (int i = 0; i < static_cast<int>(2.0f / Step); ++i) // settled, the first checks made
            Frame();
    }

    // The hips kept drifting just too fast to get up, so the bodies keep waiting.
    void Frame()
    {
        for (HumanoidStatusNPC* npc : npcs)
            if (engine::Transform* hips = npc->GetRagdollHips())
                if (auto* body = hips->gameObject().GetComponent<engine::Rigidbody>())
                    body->SetVelocity({0.5f, body->Velocity().y, 0.0f});
        runtime.Step(Step);
    }
};

void LyingFrames(benchmark::State& state, bool canWakeUp)
{
    Street street;
    street.KnockDown(canWakeUp);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        street.Frame();
    bench::ReportAllocations(state, before);
    for (const HumanoidStatusNPC* npc : street.npcs)
        if (!npc->CurrentRagdoll() || (canWakeUp && !npc->CurrentWakeUper()))
            state.SkipWithError("a body got up or went");
}

// The frame with 20 corpses: subtract it from the one below.
void BM_CityFrame20Corpses(benchmark::State& state) { LyingFrames(state, false); }
BENCHMARK(BM_CityFrame20Corpses)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CityFrame20RagdollsWaitingToGetUp(benchmark::State& state) { LyingFrames(state, true); }
BENCHMARK(BM_CityFrame20RagdollsWaitingToGetUp)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The 20 bodies knocked down again as soon as they stand: each lies, gets up and is handed back in turn, so
// the frames carry knock-downs, get-ups and hand-backs.
void BM_CityFrame20BodiesFallingAndGettingUp(benchmark::State& state)
{
    Street street;
    const auto frame = [&] {
        for (HumanoidStatusNPC* npc : street.npcs)
            if (npc->gameObject().ActiveSelf())
                npc->ReplaceOnRagdoll(true);
        street.runtime.Step(Step);
    };
    // Every body up and down more than once, and the city's traffic started and out.
    for (int i = 0; i < static_cast<int>(16.0f / Step); ++i)
        frame();
    int handedBack = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        frame();
        for (const HumanoidStatusNPC* npc : street.npcs)
            handedBack += npc->gameObject().ActiveSelf() ? 1 : 0;
    }
    bench::ReportAllocations(state, before);
    state.counters["hand_backs"] = handedBack;
    if (handedBack == 0)
        state.SkipWithError("no body got up");
}
BENCHMARK(BM_CityFrame20BodiesFallingAndGettingUp)->Unit(benchmark::kMicrosecond)->Iterations(600);

// One pedestrian swapped for his ragdoll with its wake-up, then (timed apart) handed back on his feet.
void KnockDownAndBack(benchmark::State& state, bool timeKnockDown)
{
    Street street;
    HumanoidStatusNPC& npc = *street.npcs.front();
    const auto down = [&] {
        npc.ReplaceOnRagdoll(true);
        return npc.CurrentWakeUper();
    };
    const auto up = [&](Game::NPC::RagdollWakeUper* wakeUper) {
        if (wakeUper)
            wakeUper->DeInitRagdoll(false, true, true);
    };
    for (auto _ : state) {
        if (timeKnockDown) {
            Game::NPC::RagdollWakeUper* wakeUper = down();
            state.PauseTiming();
            street.runtime.Step(Step);
            up(wakeUper);
        } else {
            state.PauseTiming();
            Game::NPC::RagdollWakeUper* wakeUper = down();
            street.runtime.Step(Step);
            state.ResumeTiming();
            up(wakeUper);
            state.PauseTiming();
        }
        street.runtime.Step(Step);
        state.ResumeTiming();
    }
    if (!npc.gameObject().ActiveSelf())
        state.SkipWithError("the pedestrian did not come back");
}

void BM_KnockDown(benchmark::State& state) { KnockDownAndBack(state, true); }
BENCHMARK(BM_KnockDown)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_HandBack(benchmark::State& state) { KnockDownAndBack(state, false); }
BENCHMARK(BM_HandBack)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
