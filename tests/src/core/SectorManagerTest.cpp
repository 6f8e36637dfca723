/*
 * Drives a sector grid whose tracked centre is the main camera, and checks which sectors are
 * active and which changes the listeners hear of. Make builds the camera and the grid, FirstUpdate
 * uses up the update due on the first step, and MoveThenStep shifts the camera and runs time up to
 * a later update. The listeners fill `activated` and `deactivated`, which the tests then read.
 * Sectors are 100 units wide and numbered column + 10 * row.
 */
#include "support/EngineTest.h"
#include "support/SceneryBuilders.h"

#include "src/core/SectorManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using Game::GlobalComponent::SectorManager;

namespace {
// Copies the span, so a record outlives the callback that delivered it, and comparisons ignore
// order.
std::set<int> AsSet(std::span<const int> sectors) { return std::set<int>(sectors.begin(), sectors.end()); }

// The sectors of columns x0..x1 and rows z0..z1 of the default 10 x 10 grid.
std::set<int> Block(int x0, int x1, int z0, int z1)
{
    // Block(5, 7, 4, 6) gives 45 to 47, 55 to 57 and 65 to 67, the nine sectors around 56.
    std::set<int> block;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            block.insert(x + 10 * z);
    return block;
}

class SectorManagerTest : public EngineTest {
protected:
    // The main camera (the tracked centre) at `cameraAt`, and a default grid centred on `gridAt`.
    SectorManager& Make(const Vector3& cameraAt, const Vector3& gridAt = Vector3::Zero(), bool debug = false)
    {
        // The camera comes before the grid, which takes its starting block from the centre when it
        // wakes. A grid that wakes without a camera begins at sector -1.
        camera = &MainCamera(cameraAt).transform();
        GameObject* object = GameObject::Create("Sectors");
        // Kept inactive until the position and the debug flag are set, so the component wakes with
        // both in place.
        object->SetActive(false);
        object->transform().SetPosition(gridAt);
        auto* sectors = object->AddComponent<SectorManager>();
        sectors->IsDebug = debug;
        object->SetActive(true);
        // Added after the grid has woken, so the records hold only what later updates report.
        sectors->AddOnActivateListener([this](std::span<const int> s) { activated.push_back(AsSet(s)); });
        sectors->AddOnDeactivateListener([this](std::span<const int> s) { deactivated.push_back(AsSet(s)); });
        return *sectors;
    }
    // Runs the first update (on the first physics step; its period is 1 s, the centre has not moved).
    void FirstUpdate() { Step(1); }
    // Steps the current runtime (a test may run cases in runtimes of their own).
    static void Step(int frames) { Runtime::Current().StepFrames(frames, 0.02f); }
    // Moves the centre, then steps `seconds` of frames.
    void MoveThenStep(const Vector3& offset, float seconds)
    {
        // The camera jumps at once, but speed is measured between updates: 10 units over a 2 s
        // period count as 5 units per second.
        camera->SetPosition(camera->Position() + offset);
        Step(static_cast<int>(std::lround(seconds / 0.02f)));
    }
    // The active block without the centre's extra entry, so an empty block gives an empty set.
    // Removing the last item is valid even then, because the list still ends with the centre's
    // sector, or -1 when it has none.
    static std::set<int> Active(const SectorManager& sectors)
    {
        std::vector<int> all = sectors.GetAllActiveSectors();
        all.pop_back(); // the centre's sector, listed again at the end
        return std::set<int>(all.begin(), all.end());
    }

    Transform* camera = nullptr;
    std::vector<std::set<int>> activated;
    std::vector<std::set<int>> deactivated;
};
} // namespace

TEST_F(SectorManagerTest, RegistersTheFirstGridAndNotALaterOne)
{
    // Has to come before Make: Instance throws only while no grid is registered.
    try {
        SectorManager::Instance();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
    }
    SectorManager& first = Make(Vector3(50, 0, 50));
    GameObject* later = GameObject::Create("Later");
    later->transform().SetPosition(Vector3(5000, 0, 0));
    auto* copy = later->AddComponent<SectorManager>();
    EXPECT_EQ(&SectorManager::Instance(), &first);
    EXPECT_TRUE(copy->GetAllActiveSectors() == std::vector<int>{-1}); // it tracks nothing
}

TEST_F(SectorManagerTest, GetSectorAtTheGridEdges)
{
    SectorManager& sectors = Make(Vector3::Zero());
    struct Case {
        Vector3 position;
        int sector;
        const char* log; // the error logged, or none
    };
    // Columns count from x = -500, so -401 is 99 units in and gives column 0, while -399 is 101
    // units in and gives column 1. A step of one row adds 10. The far edge itself belongs to no
    // sector but logs nothing, unlike points beyond it.
    const Case cases[] = {
        {Vector3(-500, 0, -500), 0, nullptr},
        {Vector3(-401, 0, -500), 0, nullptr},
        {Vector3(-399, 0, -500), 1, nullptr},
        {Vector3(-500, 0, -399), 10, nullptr},
        {Vector3(499, 7, 499), 99, nullptr},
        {Vector3(500, 0, 500), -1, nullptr}, // exactly on the far edge
        {Vector3(500.5f, 0, 0), -1, "Out of sector net for Position: (500.50, 0.00, 0.00)"},
        {Vector3(0, 0, -501), -1, "Out of sector net for Position: (0.00, 0.00, -501.00)"},
        {Vector3(NAN, 0, 0), -1, "Out of sector net for Position: (nan, 0.00, 0.00)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so an error from an earlier position cannot satisfy or
        // spoil a later check.
        LogCapture log;
        EXPECT_EQ(sectors.GetSector(c.position), c.sector) << ToString(c.position);
        if (c.log) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.log)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
        } else {
            EXPECT_TRUE(log.Entries().empty()) << ToString(c.position);
        }
    }
}

TEST_F(SectorManagerTest, GetAroundSectorsListsNeighboursThenTheSector)
{
    SectorManager& sectors = Make(Vector3::Zero());
    struct Case {
        int center;
        std::vector<int> around;
    };
    // Neighbours are listed column by column, with rows rising inside a column, and the sector
    // asked for comes last. Places outside the grid are left out, so corner 0 has three neighbours
    // and edge sector 5 has five. An index outside 0..99 gives an empty list.
    const Case cases[] = {
        {55, {44, 54, 64, 45, 65, 46, 56, 66, 55}},
        {0, {10, 1, 11, 0}},
        {9, {8, 18, 19, 9}},
        {5, {4, 14, 15, 6, 16, 5}},
        {100, {}},
        {-1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectors.GetAroundSectors(c.center), c.around) << c.center;
}

TEST_F(SectorManagerTest, GeometryFollowsTheGridsObject)
{
    SectorManager& sectors = Make(Vector3(1000, 0, 2000), Vector3(1000, 5, 2000));
    // The start lies 500 units below the object in x and z, half the grid's width. The height is
    // the object's own.
    EXPECT_EQ(sectors.StartPoint(), Vector3(500, 5, 1500));
    EXPECT_EQ(sectors.EndPoint(), Vector3(1500, 5, 2500));
    EXPECT_EQ(sectors.GetSectorCenter(0), Vector3(550, 5, 1550));
    // Sector 57 is column 7, row 5: x = 500 + 7 * 100 + 50 = 1250 and z = 1500 + 5 * 100 + 50 =
    // 2050.
    EXPECT_EQ(sectors.GetSectorCenter(57), Vector3(1250, 5, 2050));
    EXPECT_EQ(sectors.GetSector(sectors.GetSectorCenter(57)), 57);
    EXPECT_EQ(sectors.SectorCount(), 100.0f);
    int x = 0, z = 0;
    sectors.GetSectorCoords(57, x, z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(sectors.SectorByCoords(7, 5), 57);
    // Column and row are checked separately. From the formula alone, column 10 of row 5 would come
    // out as 60, a real sector in the next row.
    EXPECT_EQ(sectors.SectorByCoords(10, 5), -1);
    EXPECT_EQ(sectors.SectorByCoords(3, -1), -1);
    EXPECT_NEAR(sectors.DistanceInSectors(0, 11), std::sqrt(2.0f), 1e-5f);
    // Sector 34 is column 4, row 3, so its distance from sector 0 is the square root of 16 + 9.
    EXPECT_FLOAT_EQ(sectors.DistanceInSectors(0, 34), 5.0f);
}

TEST_F(SectorManagerTest, StartsWithTheBlockAroundTheCentreWithoutTellingListeners)
{
    SectorManager& sectors = Make(Vector3(50, 0, 50)); // sector 55
    // 55 appears twice: once as the last entry of its own block and once as the centre's sector.
    EXPECT_EQ(sectors.GetAllActiveSectors(), (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55, 55}));
    std::vector<int> list{7};
    // The call appends to the caller's list without clearing it: one old item and ten new ones
    // make 11.
    sectors.GetAllActiveSectorsNonAlloc(list);
    EXPECT_EQ(list.size(), 11u);
    EXPECT_EQ(list.front(), 7);
    FirstUpdate();
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(deactivated.empty());
    // Column 4, row 6 is sector 64, inside the block. The next position falls in column 3, just
    // outside it, and the one after in sector 46.
    EXPECT_TRUE(sectors.IsInActiveSector(Vector3(-90, 0, 150)));
    EXPECT_FALSE(sectors.IsInActiveSector(Vector3(-150, 0, 50)));
    EXPECT_TRUE(sectors.IsInActiveSector(Vector3(149, 0, -50)));
    LogCapture quiet;
    EXPECT_FALSE(sectors.IsInActiveSector(Vector3(900, 0, 0)));
    EXPECT_EQ(sectors.DynamicWorldCenter(), Vector3(50, 0, 50));
}

TEST_F(SectorManagerTest, WalkingIntoTheNextSectorShiftsTheBlock)
{
    SectorManager& sectors = Make(Vector3(95, 0, 50));
    FirstUpdate();
    // From x = 95 to 105 crosses the border at 100. The centre was at rest, so the next update is
    // 2 s after the first, and 2.1 s covers exactly one.
    MoveThenStep(Vector3(10, 0, 0), 2.1f); // 5 units per second into sector 56
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0], (std::set<int>{47, 57, 67}));
    EXPECT_EQ(deactivated[0], (std::set<int>{44, 54, 64}));
    EXPECT_EQ(Active(sectors), Block(5, 7, 4, 6));
    EXPECT_FALSE(sectors.IsExtraSectors());
    EXPECT_EQ(sectors.DynamicSectorSize(), 100.0f);
}

TEST_F(SectorManagerTest, FastCentreAddsTheBlockAhead)
{
    struct Case {
        const char* name;
        Vector3 from;
        Vector3 move; // over 2 s
        std::set<int> active;
    };
    // Split over both axes so that the diagonal move is also 40 units long, 20 units per second
    // like the other cases.
    const float diagonal = 40.0f / std::sqrt(2.0f);
    // The result joins the block around the new sector with the block around the next one in the
    // direction of travel. Along +X these are centred on 55 and 56 and span columns 4 to 7, 12
    // sectors. On the diagonal they are centred on 55 and 66 and share four sectors, which leaves
    // 14.
    const Case cases[] = {
        {"along +X into 55", Vector3(-10, 0, 50), Vector3(40, 0, 0), Block(4, 7, 4, 6)},
        {"along -Z into 55", Vector3(50, 0, 110), Vector3(0, 0, -40), Block(4, 6, 3, 6)},
        {"diagonally into 55", Vector3(-10, 0, -10), Vector3(diagonal, 0, diagonal), [] {
             std::set<int> both = Block(4, 6, 4, 6);
             both.merge(Block(5, 7, 5, 7));
             return both;
         }()},
    };
    for (const Case& c : cases) {
        Runtime fresh; // a new world per case
        // The records belong to the fixture and outlive each case's runtime, so they are emptied
        // by hand.
        activated.clear();
        deactivated.clear();
        SectorManager& sectors = Make(c.from);
        FirstUpdate();
        // Long enough for the update at 2 s, but short of the next one, which comes 0.4 s later at
        // this speed.
        MoveThenStep(c.move, 2.05f);
        EXPECT_EQ(Active(sectors), c.active) << c.name;
        EXPECT_TRUE(sectors.IsExtraSectors()) << c.name;
        EXPECT_EQ(sectors.DynamicSectorSize(), 200.0f) << c.name;
    }
}

TEST_F(SectorManagerTest, FastCentreInsideOneSectorChangesNothing)
{
    SectorManager& sectors = Make(Vector3(-10, 0, 50));
    FirstUpdate();
    MoveThenStep(Vector3(40, 0, 0), 2.05f);
    // The first move crosses from 54 into 55 and accounts for the single report. The second must
    // add none.
    ASSERT_EQ(activated.size(), 1u);
    MoveThenStep(Vector3(8, 0, 0), 0.45f); // still 20 units per second, still sector 55
    EXPECT_EQ(activated.size(), 1u);
    EXPECT_TRUE(sectors.IsExtraSectors()); // the update ran: the period is 0.4 s at this speed
    EXPECT_EQ(Active(sectors).size(), 12u);
}

TEST_F(SectorManagerTest, UpdatePeriodShortensWithSpeed)
{
    SectorManager& sectors = Make(Vector3(50, 0, 50));
    FirstUpdate(); // at rest: the next update is 2 s away
    // The camera has already jumped, but 1.9 s ends before the update is due, so its speed has not
    // been measured yet.
    MoveThenStep(Vector3(40, 0, 0), 1.9f);
    EXPECT_FALSE(sectors.IsExtraSectors());
    Frames(10);
    // From x = 50 to 90 the centre stays in sector 55, so the extra block depends on speed and not
    // on a change of sector.
    EXPECT_TRUE(sectors.IsExtraSectors()); // 20 units per second: the next update is 0.4 s away
    Frames(10);
    EXPECT_TRUE(sectors.IsExtraSectors());
    Frames(10);
    // The camera has stood still since the jump, so this update measures no speed and drops the
    // extra block.
    EXPECT_FALSE(sectors.IsExtraSectors());
}

TEST_F(SectorManagerTest, AfterThePlayersDeathTheBlockIsDroppedThenActivatedAnew)
{
    SectorManager& sectors = Make(Vector3(50, 0, 50));
    FirstUpdate();
    // The event itself reports nothing. The next update drops the block, and the one after it
    // activates the block again.
    sectors.PlayerDieEvent();
    MoveThenStep(Vector3::Zero(), 2.1f);
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(deactivated[0], Block(4, 6, 4, 6));
    // With the block gone, only the centre's own entry is left in the list.
    EXPECT_EQ(sectors.GetAllActiveSectors(), std::vector<int>{55});
    MoveThenStep(Vector3::Zero(), 2.1f);
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_EQ(activated[0], Block(4, 6, 4, 6));
    EXPECT_TRUE(deactivated[1].empty()); // both lists are told, empty or not
}

TEST_F(SectorManagerTest, DeathWhileChangingSectorReportsNoActivation)
{
    SectorManager& sectors = Make(Vector3(95, 0, 50));
    FirstUpdate();
    sectors.PlayerDieEvent();
    // One update handles both the change of sector and the death. It reports the column left
    // behind, then drops the whole new block.
    MoveThenStep(Vector3(10, 0, 0), 2.1f);
    EXPECT_TRUE(activated.empty());
    ASSERT_EQ(deactivated.size(), 2u);
    EXPECT_EQ(deactivated[0], (std::set<int>{44, 54, 64}));
    // This includes 47, 57 and 67, whose activation was never reported, so a listener can be told
    // to deactivate a sector it has not heard of before.
    EXPECT_EQ(deactivated[1], Block(5, 7, 4, 6));
    EXPECT_TRUE(Active(sectors).empty());
}

TEST_F(SectorManagerTest, CentreLeavingTheGridDeactivatesItsBlock)
{
    SectorManager& sectors = Make(Vector3(490, 0, 50)); // sector 59, on the east edge
    FirstUpdate();
    LogCapture log;
    MoveThenStep(Vector3(20, 0, 0), 2.1f); // slow: no look-ahead block
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Out of sector net for Position: (510.00, 0.00, 50.00)"));
    ASSERT_EQ(deactivated.size(), 1u);
    // On the east edge the block has columns 8 and 9 only, so six sectors are dropped instead of
    // nine.
    EXPECT_EQ(deactivated[0], Block(8, 9, 4, 6));
    EXPECT_EQ(sectors.GetAllActiveSectors(), std::vector<int>{-1});
    // This position and the centre both have sector -1, and two such values must not count as a
    // match.
    EXPECT_FALSE(sectors.IsInActiveSector(Vector3(600, 0, 0)));
}

TEST_F(SectorManagerTest, DebugModeKeepsTheLastChange)
{
    SectorManager& sectors = Make(Vector3(95, 0, 50), Vector3::Zero(), true);
    FirstUpdate();
    MoveThenStep(Vector3(10, 0, 0), 2.1f);
    // In debug mode the grid keeps the same two lists that its listeners receive for the change.
    EXPECT_EQ(AsSet(sectors.DebugActiveSectors()), (std::set<int>{47, 57, 67}));
    EXPECT_EQ(AsSet(sectors.DebugDeactiveSectors()), (std::set<int>{44, 54, 64}));
}

TEST_F(SectorManagerTest, CameraThatWakesAfterTheGridIsPickedUpByTheFirstUpdate)
{
    // Built by hand because Make creates the camera first. Here the grid wakes with no centre to
    // track.
    GameObject* object = GameObject::Create("Sectors");
    auto* sectors = object->AddComponent<SectorManager>();
    std::vector<std::set<int>> told;
    sectors->AddOnActivateListener([&told](std::span<const int> s) { told.push_back(AsSet(s)); });
    EXPECT_EQ(sectors->GetAllActiveSectors(), std::vector<int>{-1});
    MainCamera({50, 0, 50});
    FirstUpdate();
    // Unlike a block taken on waking, this one arrives through an update, so the listeners are
    // told.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], Block(4, 6, 4, 6));
    EXPECT_FALSE(sectors->IsExtraSectors()); // measured from where the camera was first seen
}
