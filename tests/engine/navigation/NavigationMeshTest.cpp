// Paths over the course: round the wall, up the ramp, over the kerb, never over the fence, and what the water
// volume marks.
#include "NavigationFixture.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavigationModifier.h"
#include "engine/navigation/internal/NavigationMesh.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

namespace {

using engine::Navigation;
using engine::NavigationHit;
using engine::NavigationPath;
using engine::NavigationPathStatus;
using engine::Vector3;

TEST_F(NavigationTest, PathsGoRoundTheWallUpTheRampAndOverTheKerb)
{
    BuildCourse();
    struct Case {
        const char* what;
        Vector3 from, to;
        float straightLength; // as the crow flies
    };
    const Case cases[] = {
        {"round the wall", {-20, 0, -15}, {-10, 0, -15}, 10.0f},
        {"up the ramp", {10, 0, -4}, {10, 3, 18}, 22.2f},
        {"over the kerb", {10, 0, -20}, {20, 0.15f, -20}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavigationPath path;
        ASSERT_TRUE(Navigation::CalculatePath(c.from, c.to, Navigation::AllAreas, path));
        EXPECT_EQ(path.Status(), NavigationPathStatus::PathComplete);
        ASSERT_GE(path.Corners().size(), 2u);
        EXPECT_NEAR(path.Corners().back().x, c.to.x, 0.3f);
        EXPECT_NEAR(path.Corners().back().y, c.to.y, 0.25f);
        EXPECT_NEAR(path.Corners().back().z, c.to.z, 0.3f);
        EXPECT_GE(Length(path), c.straightLength - 0.5f);
    }

    NavigationPath wall;
    Navigation::CalculatePath({-20, 0, -15}, {-10, 0, -15}, Navigation::AllAreas, wall);
    bool roundAnEnd = false;
    for (const Vector3& corner : wall.Corners())
        roundAnEnd = roundAnEnd || corner.z <= -25.0f || corner.z >= -5.0f;
    EXPECT_TRUE(roundAnEnd) << "went through the wall";
    EXPECT_GT(Length(wall), 20.0f);

    // The platform's sides are 3 m high: the way up is the ramp (x 8..12 at its foot, z 0).
    NavigationPath ramp;
    Navigation::CalculatePath({10, 0, -4}, {10, 3, 18}, Navigation::AllAreas, ramp);
    EXPECT_LT(Length(ramp), 24.0f);
    for (const Vector3& corner : ramp.Corners()) {
        if (corner.z > 0.5f && corner.z < 11.5f) {
            EXPECT_NEAR(corner.x, 10.0f, 2.0f) << "off the ramp at z " << corner.z;
        }
    }

    NavigationPath kerb;
    Navigation::CalculatePath({10, 0, -20}, {20, 0.15f, -20}, Navigation::AllAreas, kerb);
    EXPECT_EQ(kerb.Corners().size(), 2u) << "the kerb is stepped over, not walked round";
}

TEST_F(NavigationTest, TheFenceIsNeverCrossedSoAPathIntoThePenIsPartial)
{
    BuildCourse();
    NavigationPath path;
    // Partial paths count as found: the caller walks as near as the mesh allows.
    ASSERT_TRUE(Navigation::CalculatePath({8, 0, -2}, {20, 0, 0}, Navigation::AllAreas, path));
    EXPECT_EQ(path.Status(), NavigationPathStatus::PathPartial);
    const Vector3 end = path.Corners().back();
    EXPECT_LT(end.x, 14.0f) << "ended inside the pen";
    EXPECT_GT(end.x, 12.0f) << "stopped short of the fence";

    // A goal off the mesh altogether gives no path.
    EXPECT_FALSE(Navigation::CalculatePath({8, 0, -2}, {8, 40, -2}, Navigation::AllAreas, path));
    EXPECT_EQ(path.Status(), NavigationPathStatus::PathInvalid);
    EXPECT_TRUE(path.Corners().empty());
}

TEST_F(NavigationTest, UnderTheWaterVolumeIsWater)
{
    BuildCourse();
    const int water = 1 << Navigation::AreaFromName("Water");
    const int walkable = 1 << Navigation::AreaFromName("Walkable");
    ASSERT_GT(water, walkable);
    NavigationHit hit;
    ASSERT_TRUE(Navigation::SamplePosition({-20, 0.5f, 20}, hit, 1.0f, Navigation::AllAreas));
    EXPECT_EQ(hit.mask, water);
    ASSERT_TRUE(Navigation::SamplePosition({0, 0.5f, -10}, hit, 1.0f, Navigation::AllAreas));
    EXPECT_EQ(hit.mask, walkable);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.distance, 0.5f, 0.25f);
    EXPECT_FALSE(Navigation::SamplePosition({0, 5, -10}, hit, 1.0f, Navigation::AllAreas));
    // Without the water area the pool is not on the mesh for that query.
    EXPECT_FALSE(Navigation::SamplePosition({-20, 0, 20}, hit, 1.0f, ~water));
    EXPECT_EQ(Navigation::AreaFromName("Lava"), -1);
}

TEST_F(NavigationTest, AModifiedSurfaceIsItsOwnAreaWhichAMaskCanLeaveOut)
{
    // Two raised slabs across the way from z 5 to z 15, baked as a block, and one naming an area the settings
    // do not have, baked as the first area with one line.
    BuildCourse();
    const auto slab = [&](const char* name, float x, const char* area) {
        engine::GameObject& o = SceneryBox(name, {x, 0.075f, 10}, {6, 0.15f, 2}, "Terrain").gameObject();
        o.AddComponent<engine::NavigationModifier>()->area = area;
        SceneryBox("Part", {x, 0.075f, 11.5f}, {6, 0.15f, 1}, "Terrain").gameObject().transform().SetParent(&o.transform());
    };
    slab("Block", 0, "Block");
    engine::LogCapture log;
    slab("Odd", -7, "Lava");
    const int block = 1 << Navigation::AreaFromName("Block");
    const int walkable = 1 << Navigation::AreaFromName("Walkable");
    NavigationHit hit;
    ASSERT_TRUE(Navigation::SamplePosition({0, 0.5f, 10}, hit, 0.5f, Navigation::AllAreas));
    EXPECT_EQ(hit.mask, block);
    ASSERT_TRUE(Navigation::SamplePosition({0, 0.5f, 11.5f}, hit, 0.5f, Navigation::AllAreas));
    EXPECT_EQ(hit.mask, block) << "a collider below the modifier's object";
    ASSERT_TRUE(Navigation::SamplePosition({-7, 0.5f, 10}, hit, 0.5f, Navigation::AllAreas));
    EXPECT_EQ(hit.mask, walkable);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Navigation modifier of 'Odd' names the area \"Lava\", which the navigation settings do "
                             "not have; its surfaces are baked as the first area"));

    NavigationPath path;
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, 5}, {0, 0, 15}, Navigation::AllAreas, path));
    EXPECT_NEAR(Length(path), 10.0f, 0.5f) << "walkers cross it as before";
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, 5}, {0, 0, 15}, Navigation::AllAreas & ~block, path));
    EXPECT_EQ(path.Status(), NavigationPathStatus::PathComplete);
    EXPECT_GT(Length(path), 11.0f) << "round it";
    EXPECT_FALSE(Navigation::SamplePosition({0, 0.5f, 10}, hit, 0.5f, Navigation::AllAreas & ~block));
}

TEST_F(NavigationTest, AColliderOnALayerTheTableDoesNotKnowIsLeftOutOfTheMesh)
{
    BuildCourse();
    // A layer name missing from the table leaves an object on layer -1.
    SceneryBox("Unknown", {0, 1, 10}, {6, 2, 2}, "Terrain").gameObject().SetLayer(-1);
    NavigationPath path;
    ASSERT_TRUE(Navigation::CalculatePath({0, 0, 5}, {0, 0, 15}, Navigation::AllAreas, path));
    EXPECT_EQ(path.Status(), NavigationPathStatus::PathComplete);
    EXPECT_NEAR(Length(path), 10.0f, 0.5f) << "straight through where the box stands";
}

TEST_F(NavigationTest, OneAndSixThreadsBakeTheSameBytes)
{
    BuildCourse();
    auto& world = engine::NavigationWorld::Current();
    std::string why;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("navigation-threads-" + std::to_string(::getpid()));
    world.Rebake(1);
    ASSERT_TRUE(world.WriteCache(dir / "one.bin", why)) << why;
    world.Rebake(6);
    ASSERT_TRUE(world.WriteCache(dir / "six.bin", why)) << why;
    std::ifstream one(dir / "one.bin", std::ios::binary), six(dir / "six.bin", std::ios::binary);
    const std::string a((std::istreambuf_iterator<char>(one)), {}), b((std::istreambuf_iterator<char>(six)), {});
    EXPECT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the bakes differ";
    std::filesystem::remove_all(dir);
}

// What a tile holds, whatever slot of the mesh it sits in: where it is, its vertices and its polygons' corners,
// areas and flags.
struct TilePolygons {
    int x = 0, y = 0, layer = 0;
    std::vector<float> vertices;
    std::vector<unsigned> polygons;
    auto operator<=>(const TilePolygons&) const = default;
};

std::vector<TilePolygons> Polygons(const dtNavMesh& mesh)
{
    std::vector<TilePolygons> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header)
            continue;
        TilePolygons& t = tiles.emplace_back();
        t.x = tile->header->x, t.y = tile->header->y, t.layer = tile->header->layer;
        t.vertices.assign(tile->verts, tile->verts + 3 * tile->header->vertCount);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            t.polygons.insert(t.polygons.end(), poly.verts, poly.verts + poly.vertCount);
            t.polygons.push_back(poly.areaAndtype);
            t.polygons.push_back(poly.flags);
        }
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// The tiles built at load, on several threads, are the ones the tile cache builds again once an obstacle
// carved into them has gone.
TEST_F(NavigationTest, TilesBuiltAtLoadAreThoseTheCacheBuildsAgain)
{
    BuildCourse();
    engine::detail::NavigationMesh* mesh = engine::NavigationWorld::Current().Mesh();
    ASSERT_NE(mesh, nullptr);
    const std::vector<TilePolygons> loaded = Polygons(mesh->Mesh());
    ASSERT_GT(loaded.size(), 4u);
    for (const Vector3 at : {Vector3{0, 0, 0}, Vector3{10, 0, 10}, Vector3{20, 0, 0}, Vector3{-20, 0, -20}}) {
        const dtObstacleRef box = mesh->AddBox(at, {3, 1, 3}, 0.3f);
        ASSERT_NE(box, 0u);
        mesh->UpdateTiles();
        ASSERT_NE(Polygons(mesh->Mesh()), loaded) << "the box carved nothing at " << at;
        mesh->Remove(box);
        mesh->UpdateTiles();
    }
    EXPECT_EQ(Polygons(mesh->Mesh()), loaded);
}

} // namespace
