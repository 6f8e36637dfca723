/*
 * Walks a pedestrian along the sidewalk map by keeping a current link (from, to and lane) and
 * turning it into a move point. Init picks the link itself, while InitPedestrianPath takes one
 * from the caller; both end in RecalcMovePoint. FixedUpdate drives SlowUpdate, which replaces or
 * reverses the link and must call RecalcMovePoint after any such change.
 */
#include "src/npc/PedestrianHumanoidController.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Random.h"
#include "src/npc/BaseNPC.h"
#include "src/traffic/RoadMap.h"
#include "src/traffic/TrafficManager.h"

#include <utility>

namespace Game::NPC {

using Traffic::TrafficManager;

PedestrianHumanoidController::PedestrianHumanoidController() : slowUpdateProc([this] { SlowUpdate(); }, SlowUpdatePeriod) {}

void PedestrianHumanoidController::Init(BaseNPC* npc)
{
    SimpleHumanoidController::Init(npc);
    if (!npc || !TrafficManager::InstanceExists())
        return;
    TrafficManager& traffic = TrafficManager::Instance();
    m_Map = traffic.m_RoadMapPedestrian.Get();
    currentFromPoint = m_Map ? traffic.FindClosestPedestrianPoint(npc->transform().Position()) : nullptr;
    // Without a starting point no move point is set, and SlowUpdate returns at once.
    if (!currentFromPoint)
        return;
    currentLine = engine::Random::Range(1, currentFromPoint->LineCount + 1);
    currentToPoint = TrafficManager::BestDestinationPoint(*m_Map, *currentFromPoint);
    RecalcMovePoint();
}

void PedestrianHumanoidController::InitPedestrianPath(Traffic::RoadMap& map, Traffic::RoadMapPoint& from,
                                                      Traffic::RoadMapPoint& to, int line)
{
    m_Map = &map;
    currentFromPoint = &from;
    currentToPoint = &to;
    currentLine = line;
    RecalcMovePoint();
}

void PedestrianHumanoidController::DeInit()
{
    // The link is dropped before the base class lets go, so no old map pointer outlives this use.
    m_Map = nullptr;
    currentFromPoint = currentToPoint = nullptr;
    stayingTime = 0.0f;
    SimpleHumanoidController::DeInit();
}

void PedestrianHumanoidController::RecalcMovePoint()
{
    // With an incomplete link the previous move point and the standing time stay as they are.
    if (!m_Map || !currentFromPoint || !currentToPoint || !TrafficManager::InstanceExists())
        return;
    engine::Vector3 start;
    engine::Vector3 end;
    TrafficManager::Instance().CalcTargetSidewalkPoint(*m_Map, *currentFromPoint, *currentToPoint, currentLine, start, end);
    SetMovePoint(end);
    stayingTime = 0.0f;
}

void PedestrianHumanoidController::FixedUpdate()
{
    if (IsInited())
        slowUpdateProc.ProceedOnFixedUpdate();
}

void PedestrianHumanoidController::SlowUpdate()
{
    if (!currentFromPoint || !m_Map)
        return;
    if (!IsMoving() && CanMove()) {
        TrafficManager::GetNextRoute(*m_Map, currentFromPoint, currentToPoint, currentLine);
        RecalcMovePoint();
    }
    // The time is checked before it is added to. At 0.5 s a pass it reads 4.0 after eight standing
    // passes, which is not over the limit; the ninth makes it 4.5 and the tenth turns back.
    if (stayingTime > StayTimeout && currentToPoint) {
        std::swap(currentFromPoint, currentToPoint);
        RecalcMovePoint();
    }
    if (IsMoving())
        stayingTime = 0.0f;
    else
        stayingTime += slowUpdateProc.DeltaTime();
}

} // namespace Game::NPC

ENGINE_REGISTER_TYPE(Game::NPC::PedestrianHumanoidController);
