// The hero's ways over the city, played as scripted runs and read back from their traces: he climbs a building,
// takes off from its roof, flies over the river, dives to the far promenade and lands, then ropes to the wall of
// a tall building, clings to it and climbs onto its roof; and a jump in front of each of the city's obstacle
// heights vaults the fence low, the railing medium, and not the high wall.
#include "app/CityReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Building 155, north of the river: 16 by 24 and 8 high on a 0.15 kerb, its north face at z 289.63.
constexpr float LowX = -330.865f, LowNorthFace = 289.631f, LowSouthFace = 265.631f, LowRoof = 8.15f;
// Building 148, south of the river: 32 by 32 and 28 high, its north face at z 141.92.
constexpr float TallX0 = -338.454f, TallX1 = -306.454f, TallNorthFace = 141.922f, TallRoof = 28.15f;
constexpr float WaterSurface = -1.5f, NorthBank = 225.0f, SouthBank = 175.0f;

float HorizontalSpeed(const TracedFrame& f) { return std::hypot(f.velocity.x, f.velocity.z); }

bool OnRoof(const TracedFrame& f, float roof) { return f.InState("Grounded") && std::abs(f.position.y - roof) < 0.1f; }

TEST(CityTraversalTest, TheHeroClimbsABuildingFliesOverTheRiverAndRopesToARoof)
{
    CityReplay replay("CityClimbFlyRope");
    // At the foot of the low building's north face, facing it (south).
    replay.PlaceHero({LowX, 0.2f, LowNorthFace + 1.17f}, 180.0f);
    const std::vector<TracedFrame>& trace = replay.Play();
    ASSERT_FALSE(trace.empty());
    ASSERT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TracedFrame& f) { return f.hero; }));

    // The jump at the wall clings to it; the stick climbs it at the clip's pace, pressed against the face.
    const int clung = FirstFrameInState(trace, "WallClimb");
    ASSERT_GT(clung, 0) << "never clung to the wall";
    const int climbing = FirstFrame(trace, clung, [](const TracedFrame& f) { return f.InState("WallClimb") && f.position.y > 4; });
    ASSERT_GT(climbing, clung);
    EXPECT_NEAR(trace[climbing].velocity.y, 1.2f, 0.1f);
    EXPECT_NEAR(trace[climbing].position.z, LowNorthFace + 0.3f, 0.1f);
    EXPECT_EQ(trace[climbing].cameraMode, "ThirdPerson");

    // Carried over the top onto the roof, he walks on it.
    const int roof = FirstFrame(trace, climbing, [](const TracedFrame& f) { return OnRoof(f, LowRoof); });
    ASSERT_GT(roof, climbing) << "never stood on the low roof";
    EXPECT_LT(trace[roof].position.z, LowNorthFace);
    EXPECT_GT(trace[roof].position.z, LowSouthFace);

    // Take-off from the roof: the fly move state and its animator state, level at the roof's height at 10 m/s
    // times the stick's forward amount, followed by the third-person camera.
    const int flight = FirstFrame(trace, roof, [](const TracedFrame& f) { return f.moveState == "Fly"; });
    ASSERT_GT(flight, roof);
    EXPECT_GT(trace[flight].position.z, LowSouthFace) << "took off from the roof";
    const int cruising = FirstFrame(trace, flight, [](const TracedFrame& f) { return f.position.z < NorthBank + 10; });
    ASSERT_GT(cruising, flight);
    EXPECT_TRUE(trace[cruising].InState("SuperFly"));
    EXPECT_NEAR(HorizontalSpeed(trace[cruising]), 8.0f, 0.2f);
    EXPECT_NEAR(trace[cruising].position.y, LowRoof, 0.1f);
    EXPECT_EQ(trace[cruising].cameraMode, "ThirdPerson");

    // Over the whole river he flies, well above the water.
    const int overNorthBank = FirstFrame(trace, flight, [](const TracedFrame& f) { return f.position.z < NorthBank; });
    const int overSouthBank = FirstFrame(trace, flight, [](const TracedFrame& f) { return f.position.z < SouthBank; });
    ASSERT_GT(overNorthBank, flight);
    ASSERT_GT(overSouthBank, overNorthBank);
    for (int i = overNorthBank; i < overSouthBank; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(trace[i].moveState, "Fly");
        EXPECT_GT(trace[i].position.y, WaterSurface + 5);
        EXPECT_FALSE(trace[i].InState("Swimming"));
    }

    // Past the railing he dives to the promenade and lands on his feet, unhurt.
    const int landed = FirstFrame(trace, overSouthBank, [](const TracedFrame& f) { return f.moveState == "Default" && f.InState("Grounded"); });
    ASSERT_GT(landed, overSouthBank) << "never landed south of the river";
    EXPECT_LT(trace[landed].position.z, SouthBank);
    EXPECT_GT(trace[landed].position.z, TallNorthFace + 10);
    EXPECT_LT(trace[landed].position.y, 0.5f);

    // The rope at the tall building's wall: a launch upward that costs stamina, a flight along the rope under
    // the fly camera, and he clings to the wall high up, where the rope caught it.
    const int roped = FirstFrameInState(trace, "RopeFlying", landed);
    ASSERT_GT(roped, landed) << "the rope never launched him";
    const int launch = FirstFrame(trace, landed, [](const TracedFrame& f) { return f.velocity.y > 5; });
    ASSERT_GT(launch, landed);
    EXPECT_LT(trace[launch].stamina, trace[launch - 1].stamina);
    const int flown = FirstFrame(trace, roped, [](const TracedFrame& f) { return f.cameraMode == "Fly"; });
    ASSERT_GT(flown, roped) << "the fly camera never followed the rope flight";
    EXPECT_TRUE(trace[flown].InState("RopeFlying"));
    const int clingsHigh = FirstFrameInState(trace, "WallClimb", flown);
    ASSERT_GT(clingsHigh, flown) << "the rope flight did not end on the wall";
    const TracedFrame& onWall = trace[clingsHigh];
    EXPECT_NEAR(onWall.position.z, TallNorthFace + 0.3f, 0.2f);
    EXPECT_GT(onWall.position.x, TallX0);
    EXPECT_LT(onWall.position.x, TallX1);
    EXPECT_GT(onWall.position.y, 15.0f);
    EXPECT_LT(onWall.position.y, TallRoof);
    EXPECT_EQ(onWall.cameraMode, "ThirdPerson") << "the camera comes back from the fly mode on the wall";

    // He climbs the rest of the wall onto the tall roof.
    const int tallRoof = FirstFrame(trace, clingsHigh, [](const TracedFrame& f) { return OnRoof(f, TallRoof); });
    ASSERT_GT(tallRoof, clingsHigh) << "never stood on the tall roof";
    EXPECT_LT(trace[tallRoof].position.z, TallNorthFace);
    EXPECT_TRUE(OnRoof(trace.back(), TallRoof));

    // Nothing on the way hurt him.
    EXPECT_TRUE(std::all_of(trace.begin(), trace.end(), [](const TracedFrame& f) { return f.health == 100; }));
}

// A running jump 1.5 m in front of each height of obstacle the city stands, facing it (north): the park's
// 0.9 m fence and the promenade's 1.2 m railing (thin both) are vaulted with their clips and left behind; the
// 2 m wall at a parcel's back is not vaulted.
TEST(CityVaultTest, EachObstacleHeightOfTheCityIsVaultedByItsHeight)
{
    const struct {
        const char* name;
        engine::Vector3 face; // the middle of the near face, on the ground
        const char* clip;     // none: not vaulted
    } cases[] = {{"park fence", {-320.5f, 0.15f, -240.06f}, "ClimbLow"},
                 {"river railing", {-320.5f, 0.15f, 174.625f}, "ClimbMedium"},
                 {"back wall", {-333.0f, 0.15f, 295.765f}, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CityReplay replay("CityVault");
        replay.PlaceHero(c.face + engine::Vector3(0, 0.05f, -1.5f), 0.0f);
        const std::vector<TracedFrame>& trace = replay.Play();
        ASSERT_FALSE(trace.empty());
        const bool vaulted = FirstFrameInState(trace, "ClimbLow") >= 0 || FirstFrameInState(trace, "ClimbMedium") >= 0;
        if (!c.clip) {
            EXPECT_FALSE(vaulted);
            continue;
        }
        const int vault = FirstFrameInState(trace, c.clip);
        ASSERT_GT(vault, 0) << "not vaulted with " << c.clip;
        EXPECT_GT(trace.back().position.z, c.face.z + 0.1f) << "still in front of it";
        EXPECT_EQ(trace.back().health, 100);
    }
}

} // namespace
} // namespace app
