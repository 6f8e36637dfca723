#pragma once

#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {
class PoolManager;
}

namespace Game::NPC {
class BaseNPC;
}

namespace Game::Traffic {

class SpawnVehicleList;
class TrafficManager;
class VehicleDriversWeight;

// What the traffic takes from the pools while it runs, to be made while the city loads: the citizen cars with
// their drivers, the drivers' seated models and hit boxes (one seat a car) and the NPCs they get out as; the
// pedestrians with their brains (the quiet one they are taken with, the sidewalks' one the traffic gives them,
// the combat one with its weapon case) and what they fall as (the ragdoll, its wake-up and chest sensor); the
// police's cars of every star with theirs and their officers; the transformer cars with the robots they turn
// into. Each template gets what the traffic's limits can have out at once, and one more: a take that leaves a
// pool empty queues its refill, so play would still clone. A template two chains share (a brain of cars and
// walkers alike) is counted for both. The navigation mesh their agents walk is read with them.
class TrafficPools {
public:
    explicit TrafficPools(const TrafficManager& manager);

    // Each template with the count its pool is filled to, in the order the chains name them (so loading clones
    // in the same order every time).
    const std::vector<std::pair<engine::GameObject*, int>>& Counts() const { return counts; }
    // Makes or grows every pool to its count on top of what others already have out of it (the city's placed
    // NPCs share the brains); pools already that large are left as they are. Binds the get-up of the walkers'
    // ragdolls, and makes the navigation mesh when a template holds an agent.
    void Fill(GlobalComponent::PoolManager& pool) const;

private:
    using Chain = std::vector<engine::GameObject*>;

    // The list's cars, their driver and seated models, and the NPCs those get out as.
    static Chain VehicleChain(const SpawnVehicleList* list, const VehicleDriversWeight* weights);
    static Chain PedestrianChain(const TrafficManager& manager);
    // The transformer cars with their autopilot, the robots they turn into and the cars those turn back into.
    static Chain TransformerChain(const TrafficManager& manager);
    // The NPC templates, then their brains (and a combat brain's weapon case), then what they fall as.
    static void AddNpcs(Chain& chain, const std::vector<const NPC::BaseNPC*>& npcs);
    static void AddOnce(Chain& chain, engine::GameObject* prefab);
    static void AddAll(Chain& chain, const Chain& more);
    // Every template of the chain can have `atOnce` out.
    void Add(const Chain& chain, int atOnce);

    std::vector<std::pair<engine::GameObject*, int>> counts;
};

} // namespace Game::Traffic
