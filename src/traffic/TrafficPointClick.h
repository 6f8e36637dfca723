#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TypeOf.h"

#include <string>
#include <vector>

namespace Game::Traffic {

ENGINE_ENUM(TrafficPointAddType, RANDOM = 0, ROAD = 1, WEB = 2, GRID = 3);

// The tool that places authoring nodes: it remembers the nodes it placed, newest last, and the last node of
// each net, so a placement can be undone or its links cleared.
class TrafficPointClick : public engine::Component {
public:
    engine::Ref<engine::GameObject> CarsNode;
    engine::Ref<engine::GameObject> PedestrainNode;
    bool CarTrafficSelected = false;
    bool PedestrianTrafficSelected = false;
    bool PedestrianNodeNetSelected = false;
    bool DrawCursorSelected = false;
    int NodeNetLength = 5;
    float DistanceBetweenNodes = 5.0f;
    bool ConnectNextNode = true;
    TrafficPointAddType pointAddType = TrafficPointAddType::RANDOM;
    float angle = 45.0f;
    std::string DeleteLastPoint;
    std::string ClearLastPoint;
    std::vector<engine::Ref<engine::GameObject>> tmpArray;
    std::vector<engine::Ref<engine::GameObject>> pedestrianList;

    // The tool of the open scene; null (with a line saying so) when there is none.
    static TrafficPointClick* Instance();
    // Removes the newest placed node; the one placed before it becomes the last node of its net.
    void CtrlZ();
    // Clears the links of the newest placed node.
    void ClearLastLinks();

    static void Declare(engine::Declaration<TrafficPointClick>& d);
};

} // namespace Game::Traffic
