#pragma once

#include "src/map/GPSCalculator.h"
#include "src/map/GPSLine.h"
#include "src/traffic/RoadMapReceiver.h"

#include "engine/core/Component.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector3.h"

#include <span>

namespace Game::MapStuff {

// The GPS: up to two routes along the vehicle road map, one to the marked quest's target and one to the
// player's own mark, drawn on the map while the player drives a vehicle with a GPS. Routes are checked every
// timeStep seconds and recomputed only for a new target or once the hero has moved rerenderThreshold units.
// It is off until GPSEnableHelper switches it on, and computes nothing before the traffic manager hands over
// the road map (10 s after the city starts).
class GPSManager : public engine::Component, public Traffic::IRoadMapReceiver {
public:
    bool UseAdvancedLogic = false; // routes between the roads beside the ends, not between road points
    float rerenderThreshold = 5.0f;
    float timeStep = 0.5f;
    GPSLine qwestLine;
    GPSLine userMarkLine;

    // The registered manager; null, with "GPSManager is not initialized" logged, when there is none.
    static GPSManager* Instance();
    static bool InstanceExists() { return static_cast<bool>(instance); }

    // The traffic manager's hand-over: its points by sector and the map.
    void Init(const std::map<int, Traffic::RoadMapIndex::Points>& sectorToRoadMapPoints, Traffic::RoadMap& map) override;
    // A bare map, indexed by sector here.
    void Init(std::span<Traffic::RoadMapPoint> points);
    bool Inited() const { return inited; }
    const GPSCalculator& Calculator() const { return calculator; }

    void SetQwestPointPosition(const engine::Vector3& position) { SetPointPosition(position, qwestLine); }
    void DeleteQwestPoint() { DeletePoint(qwestLine); }
    void SetUserMarkPointPosition(const engine::Vector3& position) { SetPointPosition(position, userMarkLine); }
    void DeleteUserMarkPoint() { DeletePoint(userMarkLine); }
    // Shows the routes that have a target and runs their checks, or hides them all and stops.
    void EnableGPS(bool enable);

    void Awake() override;
    void OnEnable() override { recalculateTimer = 0.0f; }
    void Update() override;

    static void Declare(engine::Declaration<GPSManager>& d);

private:
    void GiveLinesTheMap(std::span<Traffic::RoadMapPoint> points);
    void SetPointPosition(const engine::Vector3& position, GPSLine& line);
    static void DeletePoint(GPSLine& line);
    void RecalculateIfRequired(GPSLine& line, const engine::Vector3& heroPosition, float moved);

    static inline engine::Ref<GPSManager> instance;

    GPSCalculator calculator;
    float recalculateTimer = 0.0f;
    engine::Vector3 lastRerenderPlayerPos;
    bool inited = false;
};

} // namespace Game::MapStuff
