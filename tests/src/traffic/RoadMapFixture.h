#pragma once

#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"
#include "src/traffic/RoadMap.h"

#include <gtest/gtest.h>

#include <utility>

namespace traffic_testing {

// A small map drawn in the test: one of the empty fixture maps ("Config/TestTrafficRoads",
// "Config/TestTrafficSidewalks") filled with points and links.
class MapBuilder {
public:
    explicit MapBuilder(const char* path = "Config/TestTrafficRoads")
        : map(*engine::Resources::Load<Game::Traffic::RoadMap>(path))
    {
        map.Clear();
    }

    int Point(const engine::Vector3& at, int lanes = 1)
    {
        Game::Traffic::RoadMapPoint point;
        point.Point = at;
        point.LineCount = lanes;
        map.Add(point);
        return map.Count() - 1;
    }
    // One way, as a broken or hand-made map may have it.
    MapBuilder& OneWay(int from, int to, float spacer = 0.0f)
    {
        map[from].links.push_back({to, spacer});
        return *this;
    }
    MapBuilder& Link(int a, int b, float spacer = 0.0f) { return OneWay(a, b, spacer).OneWay(b, a, spacer); }

    Game::Traffic::RoadMapPoint& operator[](int index) { return map[index]; }
    Game::Traffic::RoadMap& Map() { return map; }

private:
    Game::Traffic::RoadMap& map;
};

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

} // namespace traffic_testing
