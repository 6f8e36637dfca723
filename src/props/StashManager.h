#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TypeOf.h"

#include <span>
#include <unordered_map>
#include <vector>

namespace Game::GlobalComponent {

// Keeps only the city objects of the active sectors switched on. At the start it sorts its objects by sector;
// from then on it switches whole sectors' objects on and off as the sector grid reports changes, so a change
// walks only the lists of the sectors that changed.
class StashManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> RootCity; // where the prepared list was collected
    std::vector<engine::Ref<engine::GameObject>> ObjectsToManage; // released once sorted

    // The registered manager, else the first active one in the loaded scenes; none without one.
    static StashManager* Instance();

    void SectorsToUnstash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, true); }
    void SectorsToStash(std::span<const int> sectors) { ToggleSectorsObjects(sectors, false); }
    void ToggleSectorsObjects(std::span<const int> sectors, bool toggle);

    // Prepares ObjectsToManage: keeps what it holds and appends the street props, city objects, respawners,
    // traffic lights and effect areas found since; logs what it added.
    void UpdateObjects();

    // The objects of a sector; empty for one without any.
    std::span<const engine::Ref<engine::GameObject>> SectorObjects(int sector) const;

    void Awake() override;
    void Start() override;

    static void Declare(engine::Declaration<StashManager>& d);

private:
    static inline engine::Ref<StashManager> instance;
    std::unordered_map<int, std::vector<engine::Ref<engine::GameObject>>> objectsMap;
};

// Sits beside the stash manager for the tool that prepares its list.
class StashHelper : public engine::Component {
public:
    void UpdateObjects();

    static void Declare(engine::Declaration<StashHelper>&) {}
};

} // namespace Game::GlobalComponent
