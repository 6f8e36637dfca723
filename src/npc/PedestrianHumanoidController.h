#pragma once

#include "src/core/SlowUpdateProc.h"
#include "src/npc/SimpleHumanoidController.h"

namespace Game::Traffic {
class RoadMap;
struct RoadMapPoint;
} // namespace Game::Traffic

namespace Game::NPC {

// The brain of a pedestrian walking the sidewalk map from point to point, lane by lane. Every half second it
// steps on to the next link once it has arrived, and turns back when something has held it up for longer than
// StayTimeout. Placed where its sector has no sidewalk point, it has no route and stands.
class PedestrianHumanoidController : public SimpleHumanoidController {
public:
    static constexpr float StayTimeout = 4.0f;
    static constexpr float SlowUpdatePeriod = 0.5f;

    PedestrianHumanoidController();

    // On the sidewalk map of the traffic, from the nearest point of the NPC's sector, a random lane and link.
    void Init(BaseNPC* npc) override;
    // The sidewalk lane `line` of the link from `from` to `to` is the pedestrian's way.
    void InitPedestrianPath(Traffic::RoadMap& map, Traffic::RoadMapPoint& from, Traffic::RoadMapPoint& to, int line);
    void DeInit() override;
    // The move point is the end of the current lane.
    void RecalcMovePoint();

    Traffic::RoadMap* Map() const { return m_Map; }
    Traffic::RoadMapPoint* CurrentFromPoint() const { return currentFromPoint; }
    Traffic::RoadMapPoint* CurrentToPoint() const { return currentToPoint; }
    int CurrentLine() const { return currentLine; }
    float StayingTime() const { return stayingTime; }

    void FixedUpdate() override;

    static void Declare(engine::Declaration<PedestrianHumanoidController>& d) { d.Inherit<SimpleHumanoidController>(); }

private:
    void SlowUpdate();

    SlowUpdateProc slowUpdateProc;
    Traffic::RoadMap* m_Map = nullptr;
    Traffic::RoadMapPoint* currentFromPoint = nullptr;
    Traffic::RoadMapPoint* currentToPoint = nullptr;
    int currentLine = 1;
    float stayingTime = 0.0f;
};

} // namespace Game::NPC
