#pragma once

#include "src/map/PathFinderAlgorithm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {
template <typename T>
class RecordFields;
}

namespace Game::MapStuff {

class IGPSRenderer;

// One GPS route: its target, its search and its last result, and the renderer that draws it.
struct GPSLine {
    bool Enabled = false; // the route has a target
    engine::Ref<engine::GameObject> RendererObject;
    engine::Ref<IGPSRenderer> Renderer; // found on RendererObject
    engine::Vector3 TargetPos;
    std::unique_ptr<PathFinderAlgorithm> PathFinderForLine;
    // The last route, from the target end to the player end; stale when PathFound is false (no route).
    std::vector<engine::Vector3> PathArray;
    bool PathFound = false;
    bool FirstRender = false; // the next check recomputes however little the player moved
    bool isQwestLine = false; // the quest route, on the points' quest fields

    // The last route, or null for none.
    const std::vector<engine::Vector3>* Path() const { return PathFound ? &PathArray : nullptr; }
    // Shows or hides the renderer object.
    void Show(bool shown) const;

    void Init(std::unique_ptr<PathFinderAlgorithm> algorithm, std::span<Traffic::RoadMapPoint> graph);

    static void DeclareFields(engine::RecordFields<GPSLine>& f);
};

} // namespace Game::MapStuff
