#pragma once

#include "src/npc/BaseControllerNPC.h"

namespace Game::Traffic {
class RoadMap;
struct RoadMapPoint;
} // namespace Game::Traffic

namespace Game::NPC {

// The brain of a pedestrian walking the sidewalk map. It keeps the route it was given; until the walk itself is
// built, the pedestrian stands where the traffic placed him.
class PedestrianHumanoidController : public BaseControllerNPC {
public:
    // The sidewalk lane `line` of the link from `from` to `to` is the pedestrian's way.
    void InitPedestrianPath(Traffic::RoadMap& map, Traffic::RoadMapPoint& from, Traffic::RoadMapPoint& to, int line);
    void DeInit() override;

    Traffic::RoadMap* Map() const { return m_Map; }
    Traffic::RoadMapPoint* CurrentFromPoint() const { return currentFromPoint; }
    Traffic::RoadMapPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }

    static void Declare(engine::Declaration<PedestrianHumanoidController>& d) { d.Inherit<BaseControllerNPC>(); }

private:
    Traffic::RoadMap* m_Map = nullptr;
    Traffic::RoadMapPoint* currentFromPoint = nullptr;
    Traffic::RoadMapPoint* currentToPoint = nullptr;
    int currentLine = 1;
};

} // namespace Game::NPC
