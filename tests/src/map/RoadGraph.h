#pragma once

#include "src/map/GPSCalculator.h"
#include "src/traffic/RoadMap.h"

#include <vector>

namespace MapTests {

// A hand-drawn road map for the GPS: points and two-way links, laid on a 3 x 3 grid of 100-unit sectors from
// the origin (sector = row * 3 + column, columns along x).
struct RoadGraph {
    static constexpr Game::MapStuff::GPSCalculator::Grid Grid3x3() { return {{0, 0, 0}, 100.0f, 3}; }

    std::vector<Game::Traffic::RoadMapPoint> points;

    int Point(float x, float z)
    {
        Game::Traffic::RoadMapPoint point;
        point.Point = {x, 0.0f, z};
        points.push_back(point);
        return static_cast<int>(points.size()) - 1;
    }
    RoadGraph& OneWay(int from, int to)
    {
        points[static_cast<std::size_t>(from)].links.push_back({to, 0.0f});
        return *this;
    }
    RoadGraph& Link(int a, int b) { return OneWay(a, b).OneWay(b, a); }
    Game::Traffic::RoadMapPoint* At(int index) { return &points[static_cast<std::size_t>(index)]; }
};

} // namespace MapTests
