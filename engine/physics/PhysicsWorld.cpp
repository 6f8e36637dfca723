#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/Simulation.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : simulation(std::make_unique<detail::Simulation>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find()
{
    return Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Current()
{
    if (PhysicsWorld* world = Find())
        return *world;
    return Runtime::Current().AddSystem(std::make_unique<PhysicsWorld>(), Phases);
}

void PhysicsWorld::RunPhase(FramePhase) { FixedStep(Time::FixedDeltaTime()); }

void PhysicsWorld::FixedStep(float dt) { simulation->Step(dt); }

namespace detail {
Simulation& CurrentSimulation() { return PhysicsWorld::Current().Internal(); }

Simulation* FindSimulation()
{
    PhysicsWorld* world = PhysicsWorld::Find();
    return world ? &world->Internal() : nullptr;
}
} // namespace detail

} // namespace engine
