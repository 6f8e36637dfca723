/*
 * Keeps the quest route and the user's route up to date. Setting a target marks its line for a
 * first render; Update then lets the calculator fill the line and passes the result to the line's
 * renderer. The road map has to arrive through Init before any route is computed, and both lines
 * share one timer and one last hero position.
 */
#include "src/map/GPSManager.h"

#include "src/core/PlayerPresence.h"
#include "src/core/SectorManager.h"
#include "src/map/AlgorithmDijkstra.h"
#include "src/map/IGPSRenderer.h"
#include "src/traffic/RoadMap.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game::MapStuff {

GPSManager* GPSManager::Instance()
{
    if (!instance)
        engine::Log::Error("GPSManager is not initialized");
    return instance.Get();
}

void GPSManager::Awake()
{
    // The first manager to wake stays registered, also as receiver of the road map; a later one
    // does not replace it.
    if (!instance) {
        instance = this;
        IRoadMapReceiver::SetCurrent(this);
    }
    DeleteQwestPoint();
    DeleteUserMarkPoint();
    EnableGPS(false);
}

void GPSManager::Init(const std::map<int, Traffic::RoadMapIndex::Points>& sectorToRoadMapPoints, Traffic::RoadMap& map)
{
    calculator.Init(sectorToRoadMapPoints, map.Points(), GPSCalculator::Grid::Of(GlobalComponent::SectorManager::Instance()));
    GiveLinesTheMap(map.Points());
}

void GPSManager::Init(std::span<Traffic::RoadMapPoint> points)
{
    calculator.Init(points, GPSCalculator::Grid::Of(GlobalComponent::SectorManager::Instance()));
    GiveLinesTheMap(points);
}

// Each line gets a search object of its own over the same points, so the points must outlive both
// lines.
void GPSManager::GiveLinesTheMap(std::span<Traffic::RoadMapPoint> points)
{
    inited = true;
    qwestLine.Init(std::make_unique<AlgorithmDijkstra>(), points);
    userMarkLine.Init(std::make_unique<AlgorithmDijkstra>(), points);
}

void GPSManager::SetPointPosition(const engine::Vector3& position, GPSLine& line)
{
    line.TargetPos = position;
    line.Enabled = true;
    // With the GPS off the target is only stored; EnableGPS shows the line later.
    if (Enabled())
        line.Show(true);
    line.FirstRender = true;
}

void GPSManager::DeletePoint(GPSLine& line)
{
    line.Enabled = false;
    line.Show(false);
}

void GPSManager::EnableGPS(bool enable)
{
    SetEnabled(enable);
    qwestLine.Show(enable && qwestLine.Enabled);
    userMarkLine.Show(enable && userMarkLine.Enabled);
}

void GPSManager::Update()
{
    const float frame = engine::Time::DeltaTime();
    // With a frame time of 0 and a timeStep of 0.5, a check still comes after about 30 frames.
    recalculateTimer += frame > 0.0f ? frame : 1.0f / 60.0f; // a paused game still ticks
    if (!inited || recalculateTimer < timeStep)
        return;
    const IPlayerPosition* hero = IPlayerPosition::Current();
    if (!hero)
        return;
    const engine::Vector3 heroPosition = hero->GetPlayerPosition();
    // Measured once for both lines, because recomputing the first overwrites lastRerenderPlayerPos
    // and would make the second see no movement.
    const float moved = engine::Vector3::Distance(heroPosition, lastRerenderPlayerPos);
    RecalculateIfRequired(qwestLine, heroPosition, moved);
    RecalculateIfRequired(userMarkLine, heroPosition, moved);
    // Reset only after a check, so while there is no hero the next frame tries again.
    recalculateTimer = 0.0f;
}

void GPSManager::RecalculateIfRequired(GPSLine& line, const engine::Vector3& heroPosition, float moved)
{
    // At a threshold of 5, a move of 4.9 keeps the old route and 5.0 recomputes it; FirstRender
    // skips the distance test.
    if (!line.Enabled || (!line.FirstRender && moved < rerenderThreshold))
        return;
    calculator.CalculatePath(heroPosition, line, UseAdvancedLogic);
    lastRerenderPlayerPos = heroPosition;
    if (IGPSRenderer* renderer = line.Renderer.Get())
        renderer->SetPositions(line.Path());
    line.FirstRender = false;
}

void GPSManager::Declare(engine::Declaration<GPSManager>& d)
{
    d.Field("UseAdvancedLogic", &GPSManager::UseAdvancedLogic)
        .Field("rerenderThreshold", &GPSManager::rerenderThreshold)
        .Field("timeStep", &GPSManager::timeStep)
        .Field("qwestLine", &GPSManager::qwestLine)
        .Field("userMarkLine", &GPSManager::userMarkLine);
}

} // namespace Game::MapStuff

ENGINE_REGISTER_TYPE(Game::MapStuff::GPSManager);
