// Scene queries in a city of 10,000 static boxes (against a brute-force loop over the boxes and plain Bullet),
// the fixed step with dynamic, resting and static bodies (against plain Bullet on the same layout), ragdolls and
// cars, adding static colliders and the allocations of trigger pairs staying in contact.
#include "AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/math/Bounds.h"
#include "engine/math/RandomSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {
using namespace engine;

constexpr int CitySide = 100; // 100 x 100 blocks, 10 m apart
constexpr float BlockPitch = 10.0f;

// The blocks of the city, the same in every benchmark that uses them.
std::vector<Bounds> CityBlocks()
{
    std::vector<Bounds> blocks;
    RandomSource random(7);
    for (int x = 0; x < CitySide; ++x)
        for (int z = 0; z < CitySide; ++z) {
            const Vector3 size(random.Range(3.0f, 8.0f), random.Range(3.0f, 40.0f), random.Range(3.0f, 8.0f));
            blocks.emplace_back(Vector3(x * BlockPitch, size.y * 0.5f, z * BlockPitch), size);
        }
    return blocks;
}

// Camera-like rays from street level in random horizontal-ish directions.
std::vector<Ray> CityRays()
{
    std::vector<Ray> rays;
    RandomSource random(8);
    for (int i = 0; i < 1024; ++i) {
        const Vector3 origin(random.Range(0.0f, CitySide * BlockPitch), 1.5f, random.Range(0.0f, CitySide * BlockPitch));
        Vector3 direction = random.onUnitSphere();
        direction.y *= 0.3f;
        rays.emplace_back(origin, direction);
    }
    return rays;
}

struct City {
    Runtime runtime;
    std::vector<Bounds> boxes = CityBlocks();
    std::vector<Ray> rays = CityRays();

    City()
    {
        for (const Bounds& box : boxes) {
            GameObject* block = GameObject::Create("Block");
            block->transform().SetPosition(box.center);
            block->AddComponent<BoxCollider>()->SetSize(box.Size());
        }
        for (int i = 0; i < 4; ++i) // past the broadphase's settling of still objects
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

// The city's boxes in a plain Bullet collision world (one static object per box, the tree balanced).
struct PlainBulletCity {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<Ray> rays = CityRays();

    PlainBulletCity()
    {
        for (const Bounds& box : CityBlocks()) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.extents.x, box.extents.y, box.extents.z)));
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shapes.back().get());
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(box.center.x, box.center.y, box.center.z)));
            world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
            objects.push_back(std::move(object));
        }
        broadphase.optimize();
    }
    ~PlainBulletCity()
    {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }
    template <typename Callback>
    void Cast(std::size_t i, Callback& callback)
    {
        const Ray& ray = rays[i & 1023];
        const Vector3 end = ray.origin + ray.direction.Normalized() * RayLength;
        callback.m_rayFromWorld = btVector3(ray.origin.x, ray.origin.y, ray.origin.z);
        callback.m_rayToWorld = btVector3(end.x, end.y, end.z);
        world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    }
};

// The same rays in plain Bullet, nearest hit: Bullet's own ray test of each box met on the way.
void RaycastCityPlainBullet(benchmark::State& state)
{
    PlainBulletCity city;
    std::size_t i = 0;
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback callback({0, 0, 0}, {0, 0, 0});
        city.Cast(i++, callback);
        benchmark::DoNotOptimize(callback.hasHit());
    }
}
BENCHMARK(RaycastCityPlainBullet);

// Bullet's walk of its tree along the same rays, each box met tested as a bare axis-aligned box: the floor of
// any ray cast on Bullet's broadphase.
void RaycastCityBulletWalkOnly(benchmark::State& state)
{
    struct NearestBox final : btCollisionWorld::ClosestRayResultCallback {
        NearestBox() : ClosestRayResultCallback({0, 0, 0}, {0, 0, 0}) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override
        {
            float enter = 0.0f, leave = m_closestHitFraction;
            const btVector3 delta = m_rayToWorld - m_rayFromWorld;
            for (int a = 0; a < 3; ++a) {
                const float inverse = 1.0f / delta[a];
                float t0 = (proxy->m_aabbMin[a] - m_rayFromWorld[a]) * inverse;
                float t1 = (proxy->m_aabbMax[a] - m_rayFromWorld[a]) * inverse;
                if (t0 > t1)
                    std::swap(t0, t1);
                enter = std::max(enter, t0);
                leave = std::min(leave, t1);
            }
            if (enter <= leave)
                const_cast<NearestBox*>(this)->m_closestHitFraction = enter;
            return false;
        }
    };
    PlainBulletCity city;
    std::size_t i = 0;
    for (auto _ : state) {
        NearestBox callback;
        city.Cast(i++, callback);
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
}
BENCHMARK(RaycastCityBulletWalkOnly);

// 20 ragdolls of 11 bones dropped in four piles of five, and 30 cars of four wheels driving in circles on a
// floor: one fixed step, over the first three seconds (the ragdolls falling on each other and settling).
struct RagdollsAndCars {
    Runtime runtime;

    RagdollsAndCars(int ragdolls, int cars)
    {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
        Template* ragdoll = Resources::LoadTemplate("Prefabs/Ragdoll");
        RandomSource random(5);
        for (int i = 0; i < ragdolls; ++i)
            ragdoll->Instantiate(Vector3((i % 4) * 3.0f - 4.5f, 0.3f + (i / 4) * 2.0f, -20), random.rotation());
        for (int i = 0; i < cars; ++i)
            MakeCar(Vector3((i % 6) * 20.0f - 50.0f, 0.7f, (i / 6) * 20.0f + 10.0f), i % 2 ? 15.0f : -15.0f);
        PhysicsWorld::Current().FixedStep(0.02f);
    }

    static void MakeCar(const Vector3& at, float steer)
    {
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<BoxCollider>()->SetSize({2, 0.6f, 4});
        car->AddComponent<Rigidbody>()->SetMass(1000.0f);
        const Vector3 places[] = {{-0.8f, -0.1f, 1.4f}, {0.8f, -0.1f, 1.4f}, {-0.8f, -0.1f, -1.4f}, {0.8f, -0.1f, -1.4f}};
        for (int w = 0; w < 4; ++w) {
            GameObject* wheel = GameObject::Create("Wheel");
            wheel->transform().SetParent(&car->transform());
            wheel->transform().SetLocalPosition(places[w]);
            auto* collider = wheel->AddComponent<WheelCollider>();
            collider->SetRadius(0.35f);
            if (w < 2)
                collider->SetSteerAngle(steer);
            else
                collider->SetMotorTorque(400.0f);
        }
        car->transform().SetPosition(at);
    }
};

void FixedStepRagdollsAndCars(benchmark::State& state)
{
    RagdollsAndCars scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(FixedStepRagdollsAndCars)->Args({20, 30})->Args({20, 0})->Args({0, 30})->Iterations(150)->Unit(benchmark::kMicrosecond);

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

// One fixed step of the city with nothing moving.
void FixedStepCityAtRest(benchmark::State& state)
{
    City city;
    PhysicsWorld& world = PhysicsWorld::Current();
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(FixedStepCityAtRest)->Unit(benchmark::kMicrosecond);

// The same city in plain Bullet, the boxes static and asleep: the floor under the step above.
void FixedStepCityAtRestPlainBullet(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const Bounds& box : CityBlocks()) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.extents.x, box.extents.y, box.extents.z)));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(box.center.x, box.center.y, box.center.z)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(object));
    }
    broadphase.optimize();
    world.stepSimulation(0.02f, 0);
    for (auto _ : state)
        world.stepSimulation(0.02f, 0);
    for (auto& object : objects)
        world.removeCollisionObject(object.get());
}
BENCHMARK(FixedStepCityAtRestPlainBullet)->Unit(benchmark::kMicrosecond);

// Adding 60,000 static box colliders (a large city loading), each sized after it is added, up to the first
// query that finds them in Bullet.
void AddStaticColliders(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        PhysicsWorld::Current();
        state.ResumeTiming();
        for (int i = 0; i < 60000; ++i) {
            GameObject* block = GameObject::Create("Block");
            block->transform().SetPosition({(i % 250) * 10.0f, 5.0f, (i / 250) * 10.0f});
            block->AddComponent<BoxCollider>()->SetSize({6, 10, 6});
        }
        // The colliders reach Bullet at the first query, as a level's do.
        benchmark::DoNotOptimize(Physics::Raycast({5, 50, 5}, Vector3::Down(), 100.0f));
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AddStaticColliders)->Unit(benchmark::kMillisecond)->Iterations(3);

// One fixed step of 5,000 boxes resting (asleep) on a floor, apart from each other.
void FixedStepRestingBodies(benchmark::State& state)
{
    Runtime runtime;
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({300, 1, 300});
    for (int i = 0; i < 5000; ++i) {
        GameObject* body = GameObject::Create("Body");
        body->transform().SetPosition({(i % 71) * 2.0f - 70.0f, 0.5f, (i / 71) * 2.0f - 70.0f});
        body->AddComponent<BoxCollider>();
        body->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < 200; ++i) // long enough for every body to fall asleep
        world.FixedStep(0.02f);
    for (auto _ : state)
        world.FixedStep(0.02f);
}
BENCHMARK(FixedStepRestingBodies)->Unit(benchmark::kMicrosecond);

// The same pile in plain Bullet, with the sleeping thresholds of the engine's bodies.
void FixedStepRestingBodiesPlainBullet(benchmark::State& state)
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setForceUpdateAllAabbs(false);
    btBoxShape floorShape(btVector3(150, 0.5f, 150));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    floor.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    floor.setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < 5000; ++i) {
        const btVector3 at((i % 71) * 2.0f - 70.0f, 0.5f, (i / 71) * 2.0f - 70.0f);
        bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &boxShape, inertia)));
        bodies.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        bodies.back()->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(bodies.back().get());
    }
    for (int i = 0; i < 200; ++i)
        world.stepSimulation(0.02f, 0);
    for (auto _ : state)
        world.stepSimulation(0.02f, 0);
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    world.removeCollisionObject(&floor);
}
BENCHMARK(FixedStepRestingBodiesPlainBullet)->Unit(benchmark::kMicrosecond);

// Counts the trigger stays its object hears.
class StayCounter final : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};

// 200 kinematic sensors, each inside a static trigger volume: heap allocations (and time) of a step.
void TriggerPairsInContact(benchmark::State& state)
{
    Runtime runtime;
    for (int i = 0; i < 200; ++i) {
        const Vector3 at((i % 20) * 10.0f, 1.0f, (i / 20) * 10.0f);
        GameObject* zone = GameObject::Create("Zone");
        zone->transform().SetPosition(at);
        auto* volume = zone->AddComponent<BoxCollider>();
        volume->SetSize({4, 4, 4});
        volume->SetTrigger(true);
        zone->AddComponent<StayCounter>();
        GameObject* sensor = GameObject::Create("Sensor");
        sensor->transform().SetPosition(at);
        sensor->AddComponent<SphereCollider>();
        sensor->AddComponent<Rigidbody>()->SetKinematic(true);
        sensor->AddComponent<StayCounter>();
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    for (int i = 0; i < 3; ++i)
        world.FixedStep(0.02f);
    const long long before = bench::allocations.load();
    for (auto _ : state)
        world.FixedStep(0.02f);
    bench::ReportAllocations(state, before);
}
BENCHMARK(TriggerPairsInContact)->Unit(benchmark::kMicrosecond);
} // namespace
