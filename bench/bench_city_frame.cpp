// The engine's own costs at city scale: one whole frame of a populated city, and the operations whose cost
// must follow the object concerned rather than the size of the world (activation, lookups by type,
// destruction, re-enabling).
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/math/RandomSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
using namespace engine;

constexpr float FrameDelta = 0.02f; // one fixed step a frame

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

struct Pusher : Component {
    float push = 0.0f;
    void FixedUpdate() override { push += 1.0f; }
    void Update() override { push *= 0.5f; }
};

struct Sensor : Component {
    long long stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

struct Sleeper : Component {
    Routine Wait()
    {
        for (;;)
            co_await WaitForSeconds(1.0e6f);
    }
};

struct Absent : Component {};

// Starts a routine that waits far beyond the benchmark on each of `count` new objects.
void AddWaitingRoutines(int count)
{
    for (int i = 0; i < count; ++i) {
        auto* sleeper = GameObject::Create("Sleeper")->AddComponent<Sleeper>();
        sleeper->StartRoutine(sleeper->Wait());
    }
}

// 10,000 static boxes, 1,000 updating objects, 200 trigger pairs in contact, 100 dynamic bodies resting on the
// ground and 10,000 waiting routines.
struct City {
    Runtime runtime;
    std::vector<Sensor*> sensors;

    City()
    {
        RandomSource random(11);
        for (int x = 0; x < 100; ++x)
            for (int z = 0; z < 100; ++z) {
                GameObject* block = GameObject::Create("Block");
                const Vector3 size(random.Range(3.0f, 8.0f), random.Range(3.0f, 40.0f), random.Range(3.0f, 8.0f));
                block->transform().SetPosition({x * 10.0f, size.y * 0.5f, z * 10.0f});
                block->AddComponent<BoxCollider>()->SetSize(size);
            }
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({500, -0.5f, -100});
        ground->AddComponent<BoxCollider>()->SetSize({1000, 1, 100});
        for (int i = 0; i < 1000; ++i) {
            GameObject* walker = GameObject::Create("Walker");
            if (i % 2)
                walker->AddComponent<Spinner>();
            else
                walker->AddComponent<Pusher>();
        }
        for (int i = 0; i < 200; ++i) {
            const Vector3 at(i * 4.0f, 2.0f, -60.0f);
            for (int side = 0; side < 2; ++side) {
                GameObject* zone = GameObject::Create("Zone");
                zone->transform().SetPosition(at + Vector3(side * 0.5f, 0, 0));
                auto* sphere = zone->AddComponent<SphereCollider>();
                sphere->SetRadius(1.0f);
                sphere->SetTrigger(true);
                zone->AddComponent<Rigidbody>()->SetUseGravity(false);
                sensors.push_back(zone->AddComponent<Sensor>());
            }
        }
        for (int i = 0; i < 100; ++i) {
            GameObject* crate = GameObject::Create("Crate");
            crate->transform().SetPosition({i * 8.0f, 0.6f, -120.0f});
            crate->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
            crate->AddComponent<Rigidbody>();
        }
        AddWaitingRoutines(10000);
        // The crates settle and every list reaches its working size.
        runtime.StepFrames(150, FrameDelta);
    }

    long long Stays() const
    {
        long long total = 0;
        for (const Sensor* s : sensors)
            total += s->stays;
        return total;
    }
};

// One frame with one fixed step; the components' own work is trivial, so this is the engine's cost.
void CityFrame(benchmark::State& state)
{
    City city;
    const long long staysBefore = city.Stays();
    const long long before = bench::allocations.load();
    for (auto _ : state)
        city.runtime.Step(FrameDelta);
    bench::ReportAllocations(state, before);
    state.counters["trigger_stays_per_frame"] =
        benchmark::Counter(static_cast<double>(city.Stays() - staysBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(CityFrame)->Unit(benchmark::kMicrosecond);

// Off and on of an object with three components, with `state.range(0)` routines waiting on other objects.
void SetActiveOffOn(benchmark::State& state)
{
    Runtime runtime;
    AddWaitingRoutines(static_cast<int>(state.range(0)));
    GameObject* object = GameObject::Create("Car");
    object->AddComponent<Spinner>();
    object->AddComponent<Pusher>();
    object->AddComponent<Sensor>();
    runtime.Step(FrameDelta);
    object->SetActive(false);
    object->SetActive(true);
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        object->SetActive(false);
        object->SetActive(true);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(SetActiveOffOn)->Arg(0)->Arg(10000);

// A lookup by type among 10,000 objects with a component each; range(0) = 1 when the type is present.
void FindObjectOfTypeAmong10000(benchmark::State& state)
{
    Runtime runtime;
    for (int i = 0; i < 10000; ++i)
        GameObject::Create("Walker")->AddComponent<Spinner>();
    GameObject::Create("Sensor")->AddComponent<Sensor>();
    runtime.Step(FrameDelta);
    const bool present = state.range(0) != 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        if (present)
            benchmark::DoNotOptimize(FindObjectOfType<Sensor>());
        else
            benchmark::DoNotOptimize(FindObjectOfType<Absent>());
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(FindObjectOfTypeAmong10000)->ArgName("present")->Arg(1)->Arg(0);

// Destroys 16,000 objects that each have a routine waiting; one iteration destroys them all.
void Destroy16000WithRoutines(benchmark::State& state)
{
    std::unique_ptr<Runtime> runtime;
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        objects.clear();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        for (int i = 0; i < 16000; ++i) {
            auto* sleeper = GameObject::Create("Sleeper")->AddComponent<Sleeper>();
            sleeper->StartRoutine(sleeper->Wait());
            objects.push_back(&sleeper->gameObject());
        }
        state.ResumeTiming();
        for (GameObject* object : objects)
            Object::Destroy(object);
        runtime->Step(0.0f);
    }
}
BENCHMARK(Destroy16000WithRoutines)->Unit(benchmark::kMillisecond)->Iterations(3);

// A frame of `state.range(0)` updating components in which one of them is disabled and enabled again.
void ReEnableOnePerFrame(benchmark::State& state)
{
    Runtime runtime;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < state.range(0); ++i)
        spinners.push_back(GameObject::Create("Spinner")->AddComponent<Spinner>());
    runtime.Step(0.0f);
    std::size_t next = 0;
    const long long before = bench::allocations.load();
    for (auto _ : state) {
        Spinner* s = spinners[next++ % spinners.size()];
        s->SetEnabled(false);
        s->SetEnabled(true);
        runtime.Step(0.0f);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(ReEnableOnePerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same frame with nothing re-enabled, for comparison.
void FrameOfUpdates(benchmark::State& state)
{
    Runtime runtime;
    for (int i = 0; i < state.range(0); ++i)
        GameObject::Create("Spinner")->AddComponent<Spinner>();
    runtime.Step(0.0f);
    for (auto _ : state)
        runtime.Step(0.0f);
}
BENCHMARK(FrameOfUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace
