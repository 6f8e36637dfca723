// The NPC base at a crowded street: 200 pooled NPCs stepping their sector checks every physics step while 20
// of them a second switch brains through the pool; the friend-or-foe rule asked 10,000 times over the
// shipped relation table; and 30 of the city's gang members and police officers fighting the hero and one
// another under their combat brains in the generated city.
//
// Measured (release build, CPU time, 15 cores shared). The fight used to end after about a second of the
// measured frames, when the thirty guns killed the hero (his death sends the NPCs back to their quiet brains);
// he now keeps standing. With that, at load 25-30, before -> after the trigger spheres that hold a body whole
// skipped Bullet's narrow phase, unheard trigger stays stopped and the sensor boxes left out the other sensors:
//   city frame, 30 fighting: 3.2-3.7 ms -> 1.2-1.6 ms (quiet 0.2-0.5 ms); 14.7-16.7 -> 14.4 allocations
//     (quiet 13.85, the city's own)
//   city frame, 100 fighting: 7.8 ms, 20.2 allocations (quiet 0.44 ms)
//   (earlier, not measured again) the brains' own work: 0.38 ms, 0.05 allocations a frame; selection 30 x 10:
//     3.6 us, 0 allocations
// What is left in a fighting frame: the pairs of the 30 sights that cross a body (Bullet), the contact tracker's
// pair lookups, the broadphase updates of the moved sights and sensors, rays walking a broadphase tree full of
// 36 m sight boxes (the body's ground ray, the line-of-fire probes), the brains' own work.
// Later, at load 28-37: the fight's pools filled before the measured frames (the set-up's pools were refilling
// during them) took the frame's allocations from 13.85 to 0.32 quiet and from 14.4 to 0.42-0.46 fighting (of
// those, 0.24 a traffic lamp's first enable, 0.06 its collider's, 0.14-0.23 the contact tracker's new pairs);
// with the brain's sensors moving as parts of the NPC's body (they now meet the walls) the fighting frame
// takes 2.5-3.9 ms against 2.7-3.1 ms with them left static (three alternating pairs).
// Later, at load 21-24, three alternating rounds: the contact tracker's pairs in blocks and chained per collider,
// the alarm's callers in a list with room, the brain's and melee weapon's hooks and lists made with them, and the
// muzzle's world place asked only when the line-of-fire probe casts: quiet 0.02 -> 0 allocations a frame,
// 30 fighting 0.077-0.083 -> 0.0067-0.02, 100 fighting 1.9-2.7 -> 0.26-0.43; the brains' own work at 100
// 1008-1122 -> 562-899 us (30: 191-310 -> 159-261 us).
// Later, at load 26-39, three alternating rounds: the physics world made with room for a big fight's contact
// pairs, spare bindings, bodies and joints, and a hit entity's events with room for their handlers: 30 fighting
// 0.013-0.033 -> 0 allocations a frame, 100 fighting 0.12-0.13 -> 0.0033 (the scene's root list), quiet 0.0033
// -> 0; the brains' own work at 100 0.024-0.032 -> 0.
// Later, at load 12-21, three sets of 5, 5 and 8 rounds: with 100 in groups of thirty, each brain as in the
// fight of 30, the brains' own work takes 3.7 times the 30's by the median of the rounds' ratios (+12% over
// linear; the sets 4.3, 3.8 and 3.4 times, the rounds 2.9-5.1; on the hero's street 5.0-6.8 times), while per
// brain it runs 10% fewer instructions than in the 30 with 11% fewer misses in a 1 MiB cache model.
// Later, at load 5-17, two sets of 16 alternating rounds: each ranged weapon keeps its reload routine's frame
// made and an animator's parameters are a flat list: the groups 0.064 -> 0 allocations a frame, 3.19 / 3.98 ->
// 3.35 / 3.80 times the 30's (the sets' medians; 3.45 -> 3.44 over all 32 rounds), the 30 73-84 us; per brain
// 7-10% fewer last-level misses, 1.5-4.7% more instructions.
// Later, at load 1.5-3, six alternating rounds: with the characters in a broadphase tree of their own, the
// line-of-fire probe no longer walks the city's: the 30 72.7 -> 37.1 us, the groups' 100 217 -> 121 us, 3.39
// times the 30's by the median round (3.78 before); per brain 40-44% fewer instructions, 20-29% fewer misses.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/core/PoolManager.h"
#include "src/core/SectorManager.h"
#include "src/npc/BaseControllerNPC.h"
#include "src/npc/BaseNPC.h"
#include "src/npc/FactionsManager.h"
#include "src/npc/RelationManager.h"
#include "src/npc/SmartHumanoidController.h"
#include "src/character/Player.h"
#include "src/character/PlayerInteractionsManager.h"
#include "src/npc/BaseStatusNPC.h"
#include "engine/core/SceneManager.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <vector>

namespace {
using Game::GlobalComponent::PoolManager;
using Game::NPC::BaseControllerNPC;
using Game::NPC::BaseNPC;
using Type = BaseNPC::NPCControllerType;

constexpr float Step = 0.02f; // one physics step a frame
constexpr int Npcs = 200;
constexpr float SwitchesPerSecond = 20.0f;
constexpr float WarmUpSeconds = 200.0f;

engine::GameObject& Template(const std::string& name)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    return *object;
}

struct Street {
    engine::Runtime runtime;
    std::vector<BaseNPC*> npcs;

    // The grid around a camera at the origin; NPCs on a 20 x 10 lattice inside its active block.
    explicit Street(bool withNpcs)
    {
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        engine::GameObject* managers = engine::GameObject::Create("Managers");
        managers->SetActive(false);
        auto* pool = managers->AddComponent<PoolManager>();
        managers->AddComponent<Game::GlobalComponent::SectorManager>();
        managers->SetActive(true);
        if (!withNpcs)
            return;
        engine::GameObject& quiet = Template("QuietBrain");
        quiet.AddComponent<BaseControllerNPC>();
        engine::GameObject& combat = Template("CombatBrain");
        combat.AddComponent<BaseControllerNPC>();
        engine::GameObject& body = Template("Npc");
        auto* npc = body.AddComponent<BaseNPC>();
        npc->Controllers = {{Type::Simple, quiet.GetComponent<BaseControllerNPC>()},
                            {Type::Smart, combat.GetComponent<BaseControllerNPC>()}};
        for (engine::GameObject* prefab : {&body, &quiet, &combat}) { // room for every NPC under either brain
            pool->InitPoolingPrefab(*prefab, 1);
            pool->GetConfig(*prefab)->MaximumCount = Npcs + 10;
        }
        for (int i = 0; i < Npcs; ++i)
            npcs.push_back(pool->GetFromPool(body, {static_cast<float>(i % 20) * 5.0f - 50.0f, 0,
                                                    static_cast<float>(i / 20) * 5.0f - 25.0f})
                               ->GetComponent<BaseNPC>());
    }
};

void Frames(benchmark::State& state, Street& street)
{
    float due = 0.0f;
    std::size_t next = 0;
    const auto frame = [&] {
        due += SwitchesPerSecond * Step;
        for (; due >= 1.0f && !street.npcs.empty(); due -= 1.0f, next = (next + 1) % street.npcs.size()) {
            BaseNPC& npc = *street.npcs[next];
            npc.ChangeController(npc.CurrentControllerType() == Type::Simple ? Type::Smart : Type::Simple);
        }
        street.runtime.Step(Step);
    };
    // Long enough for the pools to have made all they may (a copy every 0.6 s up to their maximum) and for every
    // NPC to have been through both brains several times: the lists are at their working size.
    for (int i = 0; i < static_cast<int>(WarmUpSeconds / Step); ++i)
        frame();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        frame();
    bench::ReportAllocations(state, before);
    for (const BaseNPC* npc : street.npcs)
        if (!npc->gameObject().ActiveSelf())
            state.SkipWithError("an NPC left the street");
}

// The frame of the same runtime, pool and grid without NPCs: subtract it from the one below.
void BM_StreetFrameWithoutNpcs(benchmark::State& state)
{
    Street street(false);
    Frames(state, street);
}
BENCHMARK(BM_StreetFrameWithoutNpcs);

void BM_StreetFrameWith200Npcs(benchmark::State& state)
{
    Street street(true);
    Frames(state, street);
}
BENCHMARK(BM_StreetFrameWith200Npcs);

// 10,000 questions over every pair of factions, each pair seen once before.
void BM_TenThousandRelations(benchmark::State& state)
{
    engine::Runtime runtime;
    // Given its table after its start, the manager reads no saved standings: no profile store is needed.
    auto* factions = engine::GameObject::Create("Managers")->AddComponent<Game::FactionsManager>();
    factions->m_RelationManager = engine::Resources::Load<Game::Factions::RelationManager>("Config/RelationManager");
    if (!factions->m_RelationManager) {
        state.SkipWithError("the relation table did not load");
        return;
    }
    constexpr int Kinds = static_cast<int>(Game::Faction::BossMafia) + 1;
    std::vector<std::pair<Game::Faction, Game::Faction>> pairs;
    for (int a = 0; a < Kinds; ++a)
        for (int b = 0; b < Kinds; ++b)
            pairs.emplace_back(static_cast<Game::Faction>(a), static_cast<Game::Faction>(b));
    for (const auto& [a, b] : pairs)
        factions->GetRelations(a, b);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        int hostile = 0;
        std::size_t next = 0;
        for (int i = 0; i < 10000; ++i) {
            const auto& [a, b] = pairs[next];
            hostile += factions->GetRelations(a, b) == Game::Relations::Hostile ? 1 : 0;
            next = next + 1 == pairs.size() ? 0 : next + 1;
        }
        benchmark::DoNotOptimize(hostile);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_TenThousandRelations);

// The city with `count` NPCs, half gang members and half police officers, hostile to one another. On the hero's
// street they stand in one line that grows with them, so the more there are, the farther most stand from the
// hero, whom every one holds as a grudge: beyond the first thirty they run to him throughout. In groups, each
// thirty (the last the rest) stand as the fight of 30 does, a block (100 m) apart along the street and on the
// next one north, so that no sight reaches another group: the first group has the hero as its grudge, the
// others fight one another with health that lasts the run, as the hero's does. Under their combat brains each
// has the nine first of the other side of its line or group as targets.
enum class Layout { Street, Groups };

struct Fight {
    engine::Runtime runtime;
    std::vector<Game::NPC::SmartHumanoidController*> brains;

    Fight(int count, bool fighting, Layout layout = Layout::Street)
    {
        engine::Layers::LoadDefaultTable();
        engine::SceneManager::LoadSceneNow("Game");
        runtime.Step(Step);
        auto& pool = PoolManager::Instance();
        engine::GameObject* gang = engine::Resources::LoadPrototype("Prefabs/NPC/GangMember");
        engine::GameObject* police = engine::Resources::LoadPrototype("Prefabs/NPC/PoliceOfficer");
        // Every NPC, its brains, its weapon case and a hit sound for each at once made now, as a load would (the
        // city's scene has these pools already): the measured frames take and return, and no refill clones.
        for (const char* path : {"Prefabs/NPC/GangMember", "Prefabs/NPC/PoliceOfficer", "Prefabs/NPC/Brains/SimpleBrain",
                                 "Prefabs/NPC/Brains/SmartBrain", "Prefabs/NPC/Weapons/GangWeapons",
                                 "Prefabs/NPC/Weapons/PoliceWeapons", "Prefabs/Effects/PointSound"}) {
            engine::GameObject& prefab = *engine::Resources::LoadPrototype(path);
            pool.InitPoolingPrefab(prefab, 0);
            pool.GetConfig(prefab)->MaximumCount = count + 10;
            pool.FillPool(prefab, count + 10);
        }
        // The groups' places from the first's, the fight of 30's own: blocks along the street, then north.
        static constexpr std::array<engine::Vector3, 4> GroupOffsets{
            engine::Vector3(0, 0, 0), engine::Vector3(100, 0, 0), engine::Vector3(-100, 0, 0), engine::Vector3(0, 0, 100)};
        const int groupSize = layout == Layout::Street ? count : 30;
        if (count > groupSize * static_cast<int>(GroupOffsets.size())) {
            std::fprintf(stderr, "more NPCs than the groups have room for\n");
            return;
        }
        std::vector<BaseNPC*> npcs;
        for (int i = 0; i < count; ++i) {
            const int slot = i % groupSize;
            const bool side = slot % 2 == 0;
            const engine::Vector3 place(-60.0f + static_cast<float>(slot / 2) * 3.0f, 0.15f, side ? -47.5f : -42.5f);
            npcs.push_back(pool.GetFromPool(side ? *gang : *police, place + GroupOffsets[static_cast<std::size_t>(i / groupSize)])
                               ->GetComponent<BaseNPC>());
        }
        if (!fighting)
            return;
        Game::Character::HitEntity* hero = Game::Character::PlayerInteractionsManager::Player();
        // Thirty guns bring the hero down in about four seconds, and his death ends the fight: he takes every hit
        // but keeps standing, so the measured frames are all fighting ones.
        hero->Health.Setup(1.0e9f, 1.0e9f);
        for (std::size_t i = 0; i < npcs.size(); ++i) {
            Game::NPC::BaseControllerNPC* brain = nullptr;
            npcs[i]->ChangeController(Type::Smart, brain);
            auto* smart = dynamic_cast<Game::NPC::SmartHumanoidController*>(brain);
            if (!smart)
                continue;
            const std::size_t group = i / static_cast<std::size_t>(groupSize);
            const std::size_t first = group * static_cast<std::size_t>(groupSize);
            const std::size_t end = std::min(npcs.size(), first + static_cast<std::size_t>(groupSize));
            if (group == 0)
                smart->AddPersonalTarget(hero);
            else
                npcs[i]->StatusNpc->Health.Setup(1.0e9f, 1.0e9f);
            for (std::size_t j = first + ((i - first) % 2 == 0 ? 1 : 0), added = 0; j < end && added < 9; j += 2, ++added)
                smart->AddTarget(npcs[j]->StatusNpc.Get(), false);
            brains.push_back(smart);
        }
    }

    // The brains stepped by hand from now on, after the frames that find paths, take weapons out and bring
    // the lists to their size.
    void TakeBrainsInHand();
};

// One frame of the brains' own work: their physics steps (the half-second tick: selection, paths, weapon
// choice), then their frame steps (attack state, the move and the body's step over the ground).
void StepBrains(std::span<Game::NPC::SmartHumanoidController* const> brains)
{
    for (auto* brain : brains)
        brain->FixedUpdate();
    for (auto* brain : brains)
        brain->Update();
}

void Fight::TakeBrainsInHand()
{
    for (auto* brain : brains)
        brain->SetEnabled(false);
    for (int i = 0; i < static_cast<int>(3.0f / Step); ++i) {
        runtime.Step(Step);
        StepBrains(brains);
    }
}

void FightFrames(benchmark::State& state, bool fighting)
{
    const int count = static_cast<int>(state.range(0));
    Fight fight(count, fighting);
    for (int i = 0; i < static_cast<int>(3.0f / Step); ++i) // paths found, weapons out, lists at their size
        fight.runtime.Step(Step);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        fight.runtime.Step(Step);
    bench::ReportAllocations(state, before);
    if (fighting && static_cast<int>(fight.brains.size()) != count)
        state.SkipWithError("not every NPC took its combat brain");
}

// The city's frame with the NPCs standing under their quiet brains: subtract it from the one below. 30 NPCs,
// then 100 for the growth.
void BM_CityFrameQuietNpcs(benchmark::State& state) { FightFrames(state, false); }
BENCHMARK(BM_CityFrameQuietNpcs)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_CityFrameFightingNpcs(benchmark::State& state) { FightFrames(state, true); }
BENCHMARK(BM_CityFrameFightingNpcs)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The brains' own work in that fight, without the physics and animation the frame also steps: each frame the
// brains' physics steps (the half-second tick: selection, paths, weapon choice) and frame steps (attack
// state, the move and the body's step over the ground), called here by hand while the runtime steps the rest.
// 30 brains, then 100 for the growth.
void BM_FightingBrainsOwnWork(benchmark::State& state)
{
    Fight fight(static_cast<int>(state.range(0)), true);
    fight.TakeBrainsInHand();
    // Only the brains' own work counts: the city's frame between them has its own figure above.
    bench::MeasureOwnWork(state, fight.runtime, Step, [&fight] { StepBrains(fight.brains); });
}
BENCHMARK(BM_FightingBrainsOwnWork)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The same work with 100 NPCs in groups of thirty, each brain in the situation of one of the fight of 30: set
// against the fight of 30, the cost per brain tells the brains' growth from the street's.
void BM_FightingBrainsOwnWorkInGroups(benchmark::State& state)
{
    Fight fight(static_cast<int>(state.range(0)), true, Layout::Groups);
    fight.TakeBrainsInHand();
    bench::MeasureOwnWork(state, fight.runtime, Step, [&fight] { StepBrains(fight.brains); });
    if (static_cast<int>(fight.brains.size()) != state.range(0))
        state.SkipWithError("not every NPC took its combat brain");
}
BENCHMARK(BM_FightingBrainsOwnWorkInGroups)->Arg(100)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The same work of the first 30 brains, timed in the fight of 100: each still has the hero and nine others,
// and the street they stand on is the same, so a brain costs more here than in the fight of 30 only as far as
// the bigger frame leaves less of its data in the caches. The other 70 brains run untimed after them.
void BM_First30BrainsOwnWorkIn100(benchmark::State& state)
{
    Fight fight(100, true);
    fight.TakeBrainsInHand();
    const auto first = std::span(fight.brains).first(30);
    // Each frame: the first 30 (timed), then the other 70 and the city's step (untimed).
    struct RestOfTheFrame {
        Fight& fight;
        void Step(float step)
        {
            StepBrains(std::span(fight.brains).subspan(30));
            fight.runtime.Step(step);
        }
    } rest{fight};
    bench::MeasureOwnWork(state, rest, Step, [first] { StepBrains(first); });
}
BENCHMARK(BM_First30BrainsOwnWorkIn100)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The half-second selection of all 30 brains, 10 targets each.
void BM_Selection30Brains10Targets(benchmark::State& state)
{
    Fight fight(30, true);
    fight.runtime.Step(Step);
    float range = 0.0f;
    for (auto* brain : fight.brains)
        brain->FindNearesEnemyTarget(range);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        for (auto* brain : fight.brains)
            benchmark::DoNotOptimize(brain->FindNearesEnemyTarget(range));
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_Selection30Brains10Targets)->Unit(benchmark::kMicrosecond);

} // namespace
