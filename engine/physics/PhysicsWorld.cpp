/*
 * Ties a Simulation to the frame phases and to the current runtime. Lookups go through Find, which
 * keeps its last answer in two file-level pointers shared by all worlds. Current builds on it and
 * adds a world when there is none, so code that must not create one, such as teardown, uses Find
 * or FindSimulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/internal/Simulation.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : simulation(std::make_unique<detail::Simulation>()) {}

namespace {
// The last world found and its runtime: every query asks for it, and looking through the systems costs a
// type test each.
const Runtime* foundIn = nullptr;
PhysicsWorld* found = nullptr;
} // namespace

// Clears the cache only if it names this world. A later runtime could sit at the same address, and
// Find would then hand out a dangling pointer.
PhysicsWorld::~PhysicsWorld()
{
    if (found == this)
        found = nullptr, foundIn = nullptr;
}

PhysicsWorld* PhysicsWorld::Find()
{
    if (!Runtime::Exists())
        return nullptr;
    const Runtime& runtime = Runtime::Current();
    if (found && foundIn == &runtime)
        return found;
    found = runtime.FindSystem<PhysicsWorld>();
    // A miss isn't remembered, so a world added later is still found.
    foundIn = found ? &runtime : nullptr;
    return found;
}

PhysicsWorld& PhysicsWorld::Current()
{
    if (PhysicsWorld* world = Find())
        return *world;
    return Runtime::Current().AddSystem(std::make_unique<PhysicsWorld>(), Phases);
}

void PhysicsWorld::RunPhase(FramePhase phase)
{
    switch (phase) {
    case FramePhase::BeforePhysics:
        simulation->ShowSteppedPoses();
        break;
    case FramePhase::AfterPhysics:
        simulation->ShowBlendedPoses(Time::FixedStepFraction());
        break;
    default:
        FixedStep(Time::FixedDeltaTime());
        break;
    }
}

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
