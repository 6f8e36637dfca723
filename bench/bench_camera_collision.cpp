// The view collision's classification of a hit collider, as every collision step asks it several times: a
// plain wall, one with the tag that never blocks, and one carrying the ignore marker. The goal is no
// allocation per call.
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "src/camera/collision/CameraCollision.h"
#include "src/camera/collision/IgnoreCollision.h"
#include "src/camera/config/CollisionConfig.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// kind: 0 a plain wall, 1 a wall tagged "Player", 2 a wall with an IgnoreCollision marker.
void ClassifyHit(benchmark::State& state)
{
    Runtime runtime;
    Layers::LoadDefaultTable();
    GameObject* rig = GameObject::Create("GameCamera");
    rig->AddComponent<Game::Character::Config::CollisionConfig>();
    auto* collision = rig->AddComponent<Game::Character::Collision::CameraCollision>();
    GameObject* wall = GameObject::Create("Wall");
    auto* collider = wall->AddComponent<BoxCollider>();
    if (state.range(0) == 1)
        wall->SetTag("Player");
    if (state.range(0) == 2)
        wall->AddComponent<Game::Character::Collision::IgnoreCollision>();
    runtime.Step(0.02f);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(collision->GetCollisionClass(*collider));
    bench::ReportAllocations(state, before);
}
BENCHMARK(ClassifyHit)->ArgName("kind")->DenseRange(0, 2);

} // namespace
