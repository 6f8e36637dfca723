// The route's renderers: the ribbon, shown and hidden by the route, mitred at a bend on the right sides, and
// drawn from buffers that grow only for a longer route than before; and the line renderer variant.
#include "src/map/AdvancedGPSRenderer.h"
#include "src/map/SimpleGPSRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace MapTests {
namespace {

using engine::Vector3;
using Game::MapStuff::AdvancedGPSRenderer;

class AdvancedGPSRendererTest : public ::testing::Test {
protected:
    AdvancedGPSRendererTest()
    {
        engine::GameObject* object = engine::GameObject::Create("UserMarkLine");
        object->transform().SetPosition({5, 5, 5});
        ribbon = object->AddComponent<AdvancedGPSRenderer>();
    }

    // A straight route of `count` points along +z, 10 apart.
    static std::vector<Vector3> Straight(int count)
    {
        std::vector<Vector3> route;
        for (int i = 0; i < count; ++i)
            route.push_back({0, 0, 10.0f * i});
        return route;
    }
    bool Shown() const { return ribbon->gameObject().GetComponent<engine::MeshRenderer>()->Enabled(); }

    engine::Runtime runtime;
    AdvancedGPSRenderer* ribbon = nullptr;
};

TEST_F(AdvancedGPSRendererTest, NoRouteHidesTheRibbonAndALaterRouteShowsItAgain)
{
    EXPECT_EQ(ribbon->transform().Position(), Vector3::Zero()) << "its vertices are in world coordinates";
    const std::vector<Vector3> route = Straight(3);
    ribbon->SetPositions(&route);
    EXPECT_TRUE(Shown());
    ribbon->SetPositions(nullptr);
    EXPECT_FALSE(Shown());
    ribbon->SetPositions(&route);
    EXPECT_TRUE(Shown());
}

TEST_F(AdvancedGPSRendererTest, OnePositionIsRefusedAndTheRibbonStaysAsItWas)
{
    const std::vector<Vector3> route = Straight(4), one{{1, 0, 1}};
    ribbon->SetPositions(&route);
    const std::uint64_t drawn = ribbon->RouteMesh()->Version();
    const std::vector<Vector3> vertices = ribbon->RouteMesh()->Vertices();
    engine::LogCapture log;
    ribbon->SetPositions(&one);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Less than two positions"));
    EXPECT_EQ(ribbon->RouteMesh()->Version(), drawn);
    EXPECT_EQ(ribbon->RouteMesh()->Vertices(), vertices);
    EXPECT_TRUE(Shown());
}

TEST_F(AdvancedGPSRendererTest, ARightAngleBendPutsBothCornersOnTheBisectorOnTheirSides)
{
    // North, then east: a right turn at (0, 0, 10).
    const std::vector<Vector3> route{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    ribbon->SetPositions(&route);
    const std::vector<Vector3>& v = ribbon->RouteMesh()->Vertices();
    const float h = 5.0f / std::sqrt(2.0f); // half the width, along the diagonal
    struct Expected {
        int vertex;
        Vector3 at;
    };
    const Expected expected[] = {
        {0, {-5, -1, 0}}, {1, {5, -1, 0}},             // the start: left is west
        {2, {-h, -1, 10 + h}}, {3, {h, -1, 10 - h}},   // the corner: outside north-west, inside south-east
        {4, {10, -1, 15}}, {5, {10, -1, 5}},           // the end, heading east: left is north
    };
    for (const Expected& e : expected) {
        EXPECT_NEAR(v[e.vertex].x, e.at.x, 1e-4f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].y, e.at.y, 1e-4f) << e.vertex;
        EXPECT_NEAR(v[e.vertex].z, e.at.z, 1e-4f) << e.vertex;
    }
    const std::vector<int>& t = ribbon->RouteMesh()->Triangles();
    ASSERT_GE(t.size(), 12u);
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 12), (std::vector<int>{3, 1, 0, 3, 0, 2, 5, 3, 2, 5, 2, 4}));
    // Seen from above (y up, x right, z forward) the first triangle turns clockwise: its front faces the map camera.
    EXPECT_GT(ribbon->RouteMesh()->Normals()[0].y, 0.9f);
}

TEST_F(AdvancedGPSRendererTest, TheBuffersGrowForALongerRouteAndAreReusedWithZeroedSparesForAShorterOne)
{
    EXPECT_EQ(ribbon->VerticesArray().size(), 120u);
    EXPECT_EQ(ribbon->TrianglesArray().size(), 354u);
    std::vector<Vector3> route = Straight(3);
    ribbon->SetPositions(&route);
    EXPECT_EQ(ribbon->VerticesArray().size(), 120u);
    route = Straight(70);
    ribbon->SetPositions(&route);
    EXPECT_EQ(ribbon->VerticesArray().size(), 160u) << "2 x 70 + 20";
    EXPECT_EQ(ribbon->TrianglesArray().size(), 468u) << "6 x 70 + 48";
    EXPECT_EQ(ribbon->RouteMesh()->VertexCount(), 160);
    const Vector3* vertexStorage = ribbon->VerticesArray().data();
    const Vector3* meshStorage = ribbon->RouteMesh()->Vertices().data();
    route = Straight(10);
    ribbon->SetPositions(&route);
    EXPECT_EQ(ribbon->VerticesArray().data(), vertexStorage) << "reused";
    EXPECT_EQ(ribbon->RouteMesh()->Vertices().data(), meshStorage) << "the mesh's own storage reused";
    const auto& vertices = ribbon->VerticesArray();
    EXPECT_TRUE(std::all_of(vertices.begin() + 20, vertices.end(), [](const Vector3& v) { return v == Vector3::Zero(); }));
    const auto& triangles = ribbon->TrianglesArray();
    EXPECT_TRUE(std::all_of(triangles.begin() + 54, triangles.end(), [](int i) { return i == 0; }));
    EXPECT_EQ(ribbon->RouteMesh()->Uv().size(), 160u);
}

// The line renderer variant takes the route's points as they are; no route leaves it without any.
TEST(SimpleGPSRendererTest, TheLineTakesTheRoutesPointsAndNoRouteEmptiesIt)
{
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("QwestLine");
    auto* line = object->AddComponent<engine::LineRenderer>();
    auto* renderer = object->AddComponent<Game::MapStuff::SimpleGPSRenderer>();
    const std::vector<Vector3> route{{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    renderer->SetPositions(&route);
    EXPECT_EQ(line->Positions(), route);
    renderer->SetPositions(nullptr);
    EXPECT_EQ(line->PositionCount(), 0);
}

} // namespace
} // namespace MapTests
