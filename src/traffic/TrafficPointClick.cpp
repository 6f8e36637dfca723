/*
 * Undo for nodes placed by hand, working from the tail of tmpArray, where the newest node sits.
 * CtrlZ first drops entries whose object is gone, so its step always hits a live node, while
 * ClearLastLinks looks at the tail as it stands.
 */
#include "src/traffic/TrafficPointClick.h"

#include "src/traffic/Node.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace Game::Traffic {

TrafficPointClick* TrafficPointClick::Instance()
{
    // Searched anew on each call with nothing cached, so the result follows the open scene and
    // callers must check for null.
    TrafficPointClick* tool = engine::FindObjectOfType<TrafficPointClick>();
    if (!tool)
        engine::Log::Error("TrafficManagerBCKP/TrafficPointClick отсутствует на сцене");
    return tool;
}

void TrafficPointClick::CtrlZ()
{
    // With A, B and an already destroyed C listed, C is dropped here, B is destroyed below and A
    // becomes the newest.
    std::erase_if(tmpArray, [](const engine::Ref<engine::GameObject>& placed) { return !placed; });
    if (tmpArray.empty())
        return;
    engine::Object::DestroyImmediate(tmpArray.back().Get());
    tmpArray.pop_back();
    if (tmpArray.empty())
        return;
    engine::GameObject* newest = tmpArray.back().Get();
    // The parent's name tells which net the node belongs to; a node with no parent or another one
    // leaves both last-node fields unchanged.
    const engine::Transform* parent = newest->transform().Parent();
    const std::string net = parent ? parent->gameObject().Name() : std::string();
    if (net == "VehicleNodes")
        CarsNode = newest;
    else if (net == "PedestrianNodes")
        PedestrainNode = newest;
}

void TrafficPointClick::ClearLastLinks()
{
    // A destroyed newest node ends the call; the older ones keep their links.
    if (tmpArray.empty() || !tmpArray.back())
        return;
    if (Node* node = tmpArray.back()->GetComponent<Node>())
        node->NodeLinks.clear();
}

void TrafficPointClick::Declare(engine::Declaration<TrafficPointClick>& d)
{
    // The strings are separate from the members, so renaming a member leaves its declared name as
    // it was.
    d.Field("CarsNode", &TrafficPointClick::CarsNode)
        .Field("PedestrainNode", &TrafficPointClick::PedestrainNode)
        .Field("CarTrafficSelected", &TrafficPointClick::CarTrafficSelected)
        .Field("PedestrianTrafficSelected", &TrafficPointClick::PedestrianTrafficSelected)
        .Field("PedestrianNodeNetSelected", &TrafficPointClick::PedestrianNodeNetSelected)
        .Field("DrawCursorSelected", &TrafficPointClick::DrawCursorSelected)
        .Field("NodeNetLength", &TrafficPointClick::NodeNetLength)
        .Field("DistanceBetweenNodes", &TrafficPointClick::DistanceBetweenNodes)
        .Field("ConnectNextNode", &TrafficPointClick::ConnectNextNode)
        .Field("pointAddType", &TrafficPointClick::pointAddType)
        .Field("angle", &TrafficPointClick::angle)
        .Field("DeleteLastPoint", &TrafficPointClick::DeleteLastPoint)
        .Field("ClearLastPoint", &TrafficPointClick::ClearLastPoint)
        .Field("tmpArray", &TrafficPointClick::tmpArray)
        .Field("pedestrianList", &TrafficPointClick::pedestrianList);
}

} // namespace Game::Traffic

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficPointClick);
