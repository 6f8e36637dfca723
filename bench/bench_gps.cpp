// The GPS's costs on the city's road map: a route from one corner of the city to the opposite one with both
// nearest-road searches and the ribbon's mesh, towards a new goal (the whole backward search) and towards an
// unchanged one (the stored next points walked from a new start); and the search alone on a generated grid of
// 10,000 points and about 40,000 links.
#include "bench/AllocationCounter.h"

#include "src/map/AdvancedGPSRenderer.h"
#include "src/map/AlgorithmDijkstra.h"
#include "src/map/GPSCalculator.h"
#include "src/map/GPSLine.h"
#include "src/traffic/RoadMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using engine::Vector3;
using Game::MapStuff::AlgorithmDijkstra;
using Game::MapStuff::GPSCalculator;
using Game::Traffic::RoadMapPoint;

// The city's grid (10 x 10 sectors of 100 round the origin), its road map, one route and its ribbon.
struct CityRoute {
    CityRoute()
    {
        roads = engine::Resources::Load<Game::Traffic::RoadMap>("Config/RoadMapCars");
        gps.Init(roads->Points(), {{-500, 0, -500}, 100.0f, 10});
        line.Init(std::make_unique<AlgorithmDijkstra>(), roads->Points());
        ribbon = engine::GameObject::Create("Route")->AddComponent<Game::MapStuff::AdvancedGPSRenderer>();
    }
    void Route(const Vector3& player, const Vector3& target)
    {
        line.TargetPos = target;
        gps.CalculatePath(player, line, true);
        ribbon->SetPositions(line.Path());
    }

    engine::Runtime runtime;
    Game::Traffic::RoadMap* roads = nullptr;
    GPSCalculator gps;
    Game::MapStuff::GPSLine line;
    Game::MapStuff::AdvancedGPSRenderer* ribbon = nullptr;
};

// South-west corner to north-east corner; each iteration the goal moves to the other end of the corner's road.
void BM_CityRouteNewGoal(benchmark::State& state)
{
    CityRoute city;
    const Vector3 player{-480, 0, -470}, targets[] = {{470, 0, 480}, {480, 0, 380}};
    city.Route(player, targets[0]);
    city.Route(player, targets[1]);
    const long long before = bench::allocations.load();
    int turn = 0;
    for (auto _ : state) {
        city.Route(player, targets[turn ^= 1]);
        benchmark::DoNotOptimize(city.line.Path());
    }
    bench::ReportAllocations(state, before);
    state.counters["route_points"] = static_cast<double>(city.line.Path() ? city.line.Path()->size() : 0);
}
BENCHMARK(BM_CityRouteNewGoal)->Unit(benchmark::kMicrosecond);

// The same goal; the player drives between two places on his road, so each request has a new start.
void BM_CityRouteSameGoal(benchmark::State& state)
{
    CityRoute city;
    const Vector3 players[] = {{-480, 0, -470}, {-480, 0, -420}}, target{470, 0, 480};
    city.Route(players[0], target);
    city.Route(players[1], target);
    const long long before = bench::allocations.load();
    int turn = 0;
    for (auto _ : state) {
        city.Route(players[turn ^= 1], target);
        benchmark::DoNotOptimize(city.line.Path());
    }
    bench::ReportAllocations(state, before); // the ribbon's texture coordinates
}
BENCHMARK(BM_CityRouteSameGoal)->Unit(benchmark::kMicrosecond);

// A 100 x 100 grid of points 10 apart, each linked both ways to its four neighbours.
std::vector<RoadMapPoint> Grid()
{
    constexpr int Side = 100;
    std::vector<RoadMapPoint> points(Side * Side);
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column) {
            RoadMapPoint& p = points[static_cast<std::size_t>(row * Side + column)];
            p.Point = {-495.0f + 10.0f * column, 0.0f, -495.0f + 10.0f * row};
            const auto link = [&](int r, int c) {
                if (r >= 0 && r < Side && c >= 0 && c < Side)
                    p.links.push_back({r * Side + c, 0.0f});
            };
            link(row - 1, column), link(row + 1, column), link(row, column - 1), link(row, column + 1);
        }
    return points;
}

void BM_GridSearchNewGoal(benchmark::State& state)
{
    std::vector<RoadMapPoint> points = Grid();
    AlgorithmDijkstra search;
    search.Init(points, true);
    RoadMapPoint* start = &points.front();
    RoadMapPoint* goals[] = {&points.back(), &points[points.size() - 2]};
    std::size_t links = 0;
    for (const RoadMapPoint& p : points)
        links += p.links.size();
    int turn = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(search.GetPath(start, goals[turn ^= 1]));
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_GridSearchNewGoal)->Unit(benchmark::kMillisecond);

} // namespace
