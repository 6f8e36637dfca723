#pragma once

#include "engine/core/EngineSystem.h"

#include <memory>

namespace engine {

namespace detail {
class Simulation;
}

// The physics engine module: owns the simulation of one runtime. It is made on first use (the first enabled
// collider or body, or the first query) and added to the runtime's systems; a game may add it itself first.
// Each fixed step it pushes the static and kinematic colliders that moved (and dynamic bodies whose transform
// was set by hand) into the simulation, steps it, writes dynamic bodies back to their transforms and delivers
// the trigger and collision callbacks. Settings come from assets/Settings/Physics.json and the layer names
// from assets/Settings/Layers.json. Queries and settings are offered by Physics.
class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current runtime, made and added when missing.
    static PhysicsWorld& Current();
    // The world of the current runtime if one exists.
    static PhysicsWorld* Find();

    // The phases it joins when added: it simulates in each fixed step; before the frame's steps interpolated
    // bodies go back to their stepped poses, after them they show their blended poses.
    static constexpr std::initializer_list<FramePhase> Phases = {FramePhase::BeforePhysics, FramePhase::FixedStep,
                                                                 FramePhase::AfterPhysics};
    void RunPhase(FramePhase phase) override;
    // One step of `dt` seconds: simulate and deliver the contact callbacks.
    void FixedStep(float dt);

    // The simulation behind the world, for the physics module's own classes (engine/physics/internal).
    detail::Simulation& Internal() { return *simulation; }

private:
    std::unique_ptr<detail::Simulation> simulation;
};

} // namespace engine
