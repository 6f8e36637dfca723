// Scene queries in a city of 10,000 static boxes (against a brute-force loop over the boxes) and the fixed step
// with 200 dynamic bodies.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Bounds.h"
#include "engine/math/RandomSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {
using namespace engine;

constexpr int CitySide = 100; // 100 x 100 blocks, 10 m apart
constexpr float BlockPitch = 10.0f;

struct City {
    Runtime runtime;
    std::vector<Bounds> boxes;
    std::vector<Ray> rays;

    City()
    {
        RandomSource random(7);
        for (int x = 0; x < CitySide; ++x)
            for (int z = 0; z < CitySide; ++z) {
                const Vector3 size(random.Range(3.0f, 8.0f), random.Range(3.0f, 40.0f), random.Range(3.0f, 8.0f));
                const Vector3 centre(x * BlockPitch, size.y * 0.5f, z * BlockPitch);
                GameObject* block = GameObject::Create("Block");
                block->transform().SetPosition(centre);
                block->AddComponent<BoxCollider>()->SetSize(size);
                boxes.emplace_back(centre, size);
            }
        // Camera-like rays from street level in random horizontal-ish directions.
        for (int i = 0; i < 1024; ++i) {
            const Vector3 origin(random.Range(0.0f, CitySide * BlockPitch), 1.5f, random.Range(0.0f, CitySide * BlockPitch));
            Vector3 direction = random.onUnitSphere();
            direction.y *= 0.3f;
            rays.emplace_back(origin, direction);
        }
        PhysicsWorld::Current().FixedStep(0.02f);
    }
};

constexpr float RayLength = 100.0f;

void RaycastCity(benchmark::State& state)
{
    City city;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = city.rays[i++ & 1023];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(ray, hit, RayLength));
    }
}
BENCHMARK(RaycastCity);

void RaycastNonAllocCity(benchmark::State& state)
{
    City city;
    std::array<RaycastHit, 10> hits;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::RaycastNonAlloc(city.rays[i++ & 1023], hits, RayLength));
}
BENCHMARK(RaycastNonAllocCity);

// The same rays tested against every box's bounds, keeping the nearest: what the query replaces.
void RaycastCityBruteForce(benchmark::State& state)
{
    City city;
    std::size_t i = 0;
    for (auto _ : state) {
        const Ray& ray = city.rays[i++ & 1023];
        float nearest = RayLength;
        for (const Bounds& box : city.boxes) {
            float d;
            if (box.IntersectRay(ray, d) && d < nearest)
                nearest = d;
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(RaycastCityBruteForce);

void OverlapSphereCity(benchmark::State& state)
{
    City city;
    std::array<Collider*, 64> found;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(city.rays[i++ & 1023].origin, 10.0f, found));
}
BENCHMARK(OverlapSphereCity);

// One fixed step of 200 bodies tumbling onto a floor and each other (a pile after the first second).
void FixedStep200Bodies(benchmark::State& state)
{
    Runtime runtime;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    RandomSource random(3);
    for (int i = 0; i < 200; ++i) {
        GameObject* body = GameObject::Create("Body");
        body->transform().SetPosition({random.Range(-8.0f, 8.0f), 1.0f + i * 0.3f, random.Range(-8.0f, 8.0f)});
        body->transform().SetRotation(random.rotation());
        if (i % 2)
            body->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        else
            body->AddComponent<SphereCollider>()->SetRadius(0.5f);
        body->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(FixedStep200Bodies)->Unit(benchmark::kMicrosecond);
} // namespace
