#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace Game::GlobalComponent {

// Keeps only the city objects of the active sectors switched on. At the start it sorts its objects by sector;
// from then on it switches whole sectors' objects on and off as the sector grid reports changes, so a change
// walks only the lists of the sectors that changed, and at most TogglesPerFrame objects a frame, so a crossing
// is spread over frames instead of costing one frame all of it.
class StashManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> RootCity; // where the prepared list was collected
    std::vector<engine::Ref<engine::GameObject>> ObjectsToManage; // released once sorted
    int TogglesPerFrame = 30;

    // The registered manager, else the first active one in the loaded scenes; none without one.
    static StashManager* Instance();

    void SectorsToUnstash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, true); }
    void SectorsToStash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, false); }
    // Queues the sectors' objects to be shown or hidden over the next frames; a sector queued again before its
    // turn came is switched once, to what it was asked last.
    void ToggleSectorsObjects(std::span<const int> sectors, bool toggle);
    // Nothing is waiting to be shown or hidden.
    bool Settled() const { return queue.empty(); }
    // The sectors waiting for their turn, each once.
    std::size_t SectorsWaiting() const { return queue.size(); }

    // Prepares ObjectsToManage: keeps what it holds and appends the street props, city objects, respawners,
    // traffic lights and effect areas found since; logs what it added.
    void UpdateObjects();

    // The objects of a sector; empty for one without any.
    std::span<const engine::Ref<engine::GameObject>> SectorObjects(int sector) const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Declare(engine::Declaration<StashManager>& d);

private:
    struct Sector {
        std::vector<engine::Ref<engine::GameObject>> objects;
        bool shown = false; // as last asked
        bool queued = false;
        std::size_t done = 0; // objects switched so far in this turn
    };

    // Switches queued sectors' objects, in the order asked, until the budget is spent.
    void SwitchQueued(int budget);

    static inline engine::Ref<StashManager> instance;
    std::unordered_map<int, Sector> objectsMap;
    // The sectors still to switch, in the order asked, each at most once: the queue never outgrows the grid,
    // so the room made at the start is all it ever needs.
    std::vector<Sector*> queue;
};

// Sits beside the stash manager for the tool that prepares its list.
class StashHelper : public engine::Component {
public:
    void UpdateObjects();

    static void Declare(engine::Declaration<StashHelper>&) {}
};

} // namespace Game::GlobalComponent
